// The three built-in flares that both custom-flare editions offer.
#pragma once

#include "custom/PresetElement.h"

extern const PresetElement kBasicLensFlarePreset[6];  // Brio preset 4
extern const PresetElement kBalloonFlarePreset[12];   // Brio preset 6
extern const PresetElement kWarmFlarePreset[7];       // Brio preset 39
