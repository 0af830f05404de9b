/*
 * Maps a role to its table entry, with -1 for out-of-range roles and negative entries.
 */
#include "engine/FrameSetup.h"
#include "engine/ParamRoles.h"

int32_t RoleIndex(int role) {
  if (role < 0 || role >= kParamRoleSlots) return -1;
  const int16_t index = ParamRoleTable[role];
  return index < 0 ? -1 : index;
}
