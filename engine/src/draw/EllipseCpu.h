// The CPU half shared by DrawFadedEllipse and DrawRotatedEllipse: every pixel
// of the clipped box is turned back by the ellipse's angle, its second axis
// stretched by 1/flatten, and takes the profile sample at that distance.
#pragma once

#include <cstdint>

#include "glbridge/BridgeTypes.h"

struct EllipseFade {
  float strength;  // |fade|
  bool reversed;   // fade < 0
  float start;     // fraction before the fade begins
};

// fade null: even brightness. False when work memory was not available.
bool DrawEllipseCpu(const FrameContext& context, float x, float y, float radius, float flatten,
                    float angle, bool anamorphic, const EllipseFade* fade);
