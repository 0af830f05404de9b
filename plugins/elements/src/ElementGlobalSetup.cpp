// Global setup of a single-element plug-in: parameter roles in slot order, one
// element of the plug-in's type as the flare, the display name, then the setup
// every plug-in shares.
#include "elements/ElementFrontEnd.h"
#include "engine/EntryPoint.h"

HostErr ElementGlobalSetup(HostInData* in, HostOutData* out, HostParam* params[],
                           HostWorld* output) {
  const ElementPlugIn& plugIn = kElementPlugIn;
  for (int16_t& slot : ParamRoleTable) slot = kRoleAbsent;

  FlareEngine& engine = Engine();
  engine.singleElementMode = 1;
  engine.singleElementType = plugIn.type;

  // The host indexes follow the order in which params setup adds them.
  int16_t next = 0;
  auto assign = [&](int role) { ParamRoleTable[role] = next++; };
  for (int role = kRoleInputLayer; role <= kRoleColour; ++role) assign(role);
  if (plugIn.addAngle) assign(kRoleAngle);
  for (int role = kRoleLocationLayer; role <= kRoleSourceSize; ++role) assign(role);
  for (int16_t i = 0; i < plugIn.paramCount; ++i) assign(plugIn.params[i].slot);
  assign(kRoleUnmultiply);
  assign(kRoleUseGpu);
  ParamRoleTable[kRoleParamCount] = next;

  in->utils->strcpy(EffectNameBuffer, plugIn.displayName);
  in->utils->strcpy(out->name, EffectNameBuffer);
  return GlobalSetupCommon(in, out, params, output);
}
