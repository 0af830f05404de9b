// A minimal front end for testing the engine as a plug-in module: two
// checkboxes and no flare parameters. Built as a custom-flare plug-in, or with
// HC_SPINE_SINGLE_ELEMENT as a single-element plug-in of that element type.
#include <cstdio>
#include <cstring>

#include "engine/EntryPoint.h"
#include "engine/ParamRoles.h"

namespace {

HostErr About(HostInData*, HostOutData* out, HostParam*[], HostWorld*) {
  std::snprintf(out->returnMsg, sizeof out->returnMsg, "%s", EffectNameBuffer);
  return kHostErrNone;
}

HostErr GlobalSetup(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output) {
  for (int16_t& slot : ParamRoleTable) slot = kRoleAbsent;
  ParamRoleTable[kRoleInputLayer] = 0;
  ParamRoleTable[kRoleUnmultiply] = 1;
  ParamRoleTable[kRoleUseGpu] = 2;
  ParamRoleTable[kRoleParamCount] = 3;
#ifdef HC_SPINE_SINGLE_ELEMENT
  Engine().singleElementMode = 1;
  Engine().singleElementType = HC_SPINE_SINGLE_ELEMENT;
  const char name[] = "HC Spine Element";
#else
  const char name[] = "HC Spine Test";
#endif
  std::snprintf(EffectNameBuffer, sizeof EffectNameBuffer, "%s", name);
  std::snprintf(out->name, sizeof out->name, "%s", name);
  return GlobalSetupCommon(in, out, params, output);
}

HostErr ParamsSetup(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output) {
  const HostErr err = AddCommonParams(in, out, params, output, Engine().singleElementMode == 0);
  if (err != kHostErrNone) return err;
  out->numParams = ParamRoleTable[kRoleParamCount];
  return kHostErrNone;
}

HostErr Render(HostInData*, HostOutData*, HostParam*[], HostWorld*) { return kHostErrNone; }

}  // namespace

extern const PluginHooks kPluginHooks = {About, GlobalSetup, ParamsSetup, Render};
