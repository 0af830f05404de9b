// The values in which the two custom-flare editions differ. The shared
// handlers (global setup, parameter set, render) read them from the edition
// the module is built as: each edition module defines kEditionTable once.
// (Their property-resource names are rows of the modules' property table.)
#pragma once

#include <cstdint>

#include "engine/FlareEngine.h"
#include "host/api/HostApi.h"

// Rebuilds the engine's bound element list from preset (or popup choice) n.
using PresetBuilder = void (*)(FlareEngine& engine, int16_t n);
using AboutHandler = HostErr (*)(HostInData* in, HostOutData* out, HostParam* params[],
                                 HostWorld* output);

struct EditionTable {
  const char* displayName;    // EffectNameBuffer and the host's effect name
  HostFixed scaleMinimum;     // valid and slider minimum of the scale parameter
  const char* flareTypeName;  // GB2312
  const char* flareTypeList;  // GB2312, "|"-separated
  int16_t flareTypeCount;
  int16_t flareTypeDefault;
  PresetBuilder buildPreset;  // called by CustomRender
  AboutHandler about;         // command 0
};

// The edition this module is.
extern const EditionTable kEditionTable;
