// The plug-in's parameter-role table and display name.
#include "engine/ParamRoles.h"

int16_t ParamRoleTable[kParamRoleSlots] = {};
char EffectNameBuffer[kEffectNameBufferSize] = {};
