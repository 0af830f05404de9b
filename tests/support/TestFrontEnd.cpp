#include "TestFrontEnd.h"

#include "FakeBridge.h"
#include "engine/EntryPoint.h"
#include "engine/ParamRoles.h"

namespace {
TestFrontEnd gFrontEnd;

HostErr About(HostInData*, HostOutData*, HostParam*[], HostWorld*) {
  gFrontEnd.calls.push_back("about");
  return gFrontEnd.aboutResult;
}

HostErr GlobalSetup(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output) {
  gFrontEnd.calls.push_back("globalSetup");
  Bridge().log.push_back("handler:globalSetup");
  if (gFrontEnd.globalSetupResult != 0) return gFrontEnd.globalSetupResult;
  for (int16_t& slot : ParamRoleTable) slot = kRoleAbsent;
  ParamRoleTable[kRoleInputLayer] = 0;
  ParamRoleTable[kRoleUnmultiply] = 1;
  ParamRoleTable[kRoleUseGpu] = 2;
  ParamRoleTable[kRoleParamCount] = 3;
  out->outFlags |= gFrontEnd.presetOutFlags;
  return GlobalSetupCommon(in, out, params, output);
}

HostErr ParamsSetup(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output) {
  gFrontEnd.calls.push_back("paramsSetup");
  const HostErr err = AddCommonParams(in, out, params, output, true);
  out->numParams = ParamRoleTable[kRoleParamCount];
  return err;
}

HostErr Render(HostInData* in, HostOutData* out, HostParam*[], HostWorld*) {
  gFrontEnd.calls.push_back("render");
  Bridge().log.push_back("handler:render");
  if (gFrontEnd.renderAction) return gFrontEnd.renderAction(in, out);
  return gFrontEnd.renderResult;
}
}  // namespace

extern const PluginHooks kPluginHooks = {About, GlobalSetup, ParamsSetup, Render};

TestFrontEnd& FrontEnd() { return gFrontEnd; }
