// Global setup of the custom-flare editions: parameter roles and display name,
// then the setup every plug-in shares.
#include "custom/CustomHandlers.h"
#include "engine/EntryPoint.h"
#include "engine/ParamRoles.h"

namespace {
// Host parameter index of each role the custom-flare editions have.
constexpr struct {
  ParamRole role;
  int16_t index;
} kRoles[] = {
    {kRoleInputLayer, 0},      {kRoleBrightness, 1},      {kRoleScale, 2},
    {kRoleLightPosition, 3},   {kRoleColour, 4},          {kRoleAngle, 5},
    {kRoleFlareType, 6},       {kRoleLocationLayer, 7},   {kRoleObscurationLayer, 8},
    {kRoleObscurationType, 9}, {kRoleSourceSize, 10},     {kRoleUnmultiply, 11},
    {kRoleUseGpu, 12},         {kRoleParamCount, 13},
};
}  // namespace

HostErr CustomGlobalSetup(HostInData* in, HostOutData* out, HostParam* params[],
                          HostWorld* output) {
  for (int16_t& slot : ParamRoleTable) slot = kRoleAbsent;
  for (const auto& r : kRoles) ParamRoleTable[r.role] = r.index;

  in->utils->strcpy(EffectNameBuffer, kEditionTable.displayName);
  in->utils->strcpy(out->name, EffectNameBuffer);
  return GlobalSetupCommon(in, out, params, output);
}
