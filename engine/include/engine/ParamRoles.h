// The parameter roles: which host parameter index plays which part in this
// plug-in, so that one render path serves every plug-in of the family; and the
// plug-in's display name. Both are filled by the front end's global setup.
#pragma once

#include <cstdint>

enum ParamRole : int {
  kRoleInputLayer = 0,
  kRoleBrightness = 1,          // fixed-point percent
  kRoleScale = 2,               // fixed-point
  kRoleLightPosition = 3,       // point
  kRoleColour = 4,
  kRoleAngle = 5,               // only in plug-ins with an overall angle
  kRoleFlareType = 6,           // popup of the custom-flare editions
  kRoleLocationLayer = 7,       // light position from a layer
  kRoleObscurationLayer = 8,
  kRoleObscurationType = 9,     // popup: 1 RGB, 2 Alpha, 3 RGB + Alpha, 4 inverted alpha
  kRoleSourceSize = 10,         // integer slider
  kRoleElementAxisPosition = 11,
  kRoleElementScale = 12,
  kRoleElementBrightness = 13,
  kRoleElementSoftness = 14,
  kRoleElementAngle = 15,
  kRoleElementCount = 16,
  kRoleElementSides = 17,
  kRoleElementParamA = 18,
  kRoleElementParamB = 19,
  kRoleElementParamC = 20,
  kRoleElementAnamorphic = 21,
  kRoleElementOption = 22,
  kRoleElementColour1 = 23,
  kRoleElementColour2 = 24,
  kRoleUnused25 = 25,
  kRoleUnmultiply = 26,         // checkbox `unmt`
  kRoleUseGpu = 27,             // checkbox `ugpu`
  kRoleUnused28 = 28,
  kRoleParamCount = 29,         // the plug-in's parameter count
};

constexpr int kParamRoleSlots = 30;
constexpr int16_t kRoleAbsent = -1;

// Slot k: the host parameter index of role k, or -1; slot 29 the count.
extern int16_t ParamRoleTable[kParamRoleSlots];

// The plug-in's NUL-terminated display name.
constexpr int kEffectNameBufferSize = 128;
extern char EffectNameBuffer[kEffectNameBufferSize];
