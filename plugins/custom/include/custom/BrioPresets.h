// The Brio edition's library of 66 built-in flares, numbered 1 to 66 like the
// entries of its flare-type popup, and the builder that puts one in place.
#pragma once

#include <cstdint>

#include "custom/PresetElement.h"
#include "engine/FlareEngine.h"

constexpr int kBrioPresetCount = 66;

// Preset n's elements in drawing order; empty when n is not 1..66.
Preset BrioPreset(int16_t n);

// Rewrites the engine's bound element list with preset n. A number outside
// 1..66 leaves the list empty. Slots past the new count keep what they held.
void BuildBrioPreset(FlareEngine& engine, int16_t n);
