// The Trim edition of the custom-flare plug-in: the shared custom-flare
// handlers with a flare-type popup of three built-in flares and a scale that
// stops just below 0.1.
#pragma once

#include <cstdint>

#include "engine/FlareEngine.h"
#include "host/api/HostApi.h"

// Adds the custom-flare parameter set with the Trim edition's scale range and
// three-entry popup; returns the first refusal of the host, else 0.
HostErr TrimParamsSetup(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output);

// Rewrites the engine's bound element list with popup choice n: 1 the warm
// flare, 2 the balloon flare, 3 the basic lens flare (the Brio edition's
// presets 39, 6 and 4). Any other n leaves the list empty.
void BuildTrimPreset(FlareEngine& engine, int16_t n);

// The three choices.
constexpr int16_t kTrimPresetCount = 3;

// The popup's GB2312 texts.
inline constexpr char kTrimFlareTypeName[] = "\xD2\xAB\xB0\xDF\xC0\xE0\xD0\xCD";  // 耀斑类型
inline constexpr char kTrimPresetList[] =
    "\xC5\xAF\xC9\xAB\xB9\xE2\xB0\xDF|"  // 1 暖色光斑
    "\xC6\xF8\xC7\xF2\xB9\xE2\xB0\xDF|"  // 2 气球光斑
    "\xBB\xF9\xB1\xBE\xBE\xB5\xB0\xDF";  // 3 基本镜斑

// The valid and slider minimum of the scale in 16.16: 0.0999908, the value
// just below 0.1.
constexpr HostFixed kTrimScaleMinimum = 6553;
