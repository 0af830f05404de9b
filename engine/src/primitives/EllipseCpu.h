// The CPU half shared by DrawFadedEllipse and DrawRotatedEllipse: every pixel
// of the clipped box is turned back by the ellipse's angle, its second axis
// stretched by 1/flatten, and takes the profile sample at that distance.
#pragma once

#include <algorithm>
#include <cstdint>

#include "records/BridgeTypes.h"

struct EllipseFade {
  float strength;  // |fade|
  bool reversed;   // fade < 0
  float start;     // fraction before the fade begins
};

// fade null: even brightness. False when work memory was not available.
bool DrawEllipseCpu(const FrameContext& context, float x, float y, float radius, float flatten,
                    float angle, bool anamorphic, const EllipseFade* fade);

// Offsets of the ellipse's box (and the caustic mesh's) along one axis:
// -half .. half - 1 around the centre pixel, cut to the clip range [lo, hi).
inline void ClipOffsets(int32_t centre, int32_t half, int32_t lo, int32_t hi, int32_t& first,
                        int32_t& end) {
  first = static_cast<int32_t>(std::max<int64_t>(-int64_t{half}, int64_t{lo} - centre));
  end = static_cast<int32_t>(std::min<int64_t>(half, int64_t{hi} - centre));
}
