// Whether the CPU drawing of rays can reach the clip rectangle from a box
// around their ends: a plotted pixel lies within half the ray's width and
// four pixels of the ends' box, and the margin kept here is twice that.
#pragma once

#include "engine/PixelTarget.h"

constexpr float kRayClipMargin = 8.0f;

// How far beyond the ends' box a ray of this width may plot, with the margin.
inline float RayReach(float width) { return width * 0.5f + kRayClipMargin; }

// True when no ray of the given width with both ends in [xLo, xHi] x
// [yLo, yHi] can plot inside the clip.
inline bool RayBoxMissesClip(const PixelTarget& t, float xLo, float yLo, float xHi, float yHi,
                             float width) {
  const float reach = RayReach(width);
  return xHi + reach < static_cast<float>(t.clipLeft) ||
         xLo - reach > static_cast<float>(t.clipRight) ||
         yHi + reach < static_cast<float>(t.clipTop) ||
         yLo - reach > static_cast<float>(t.clipBottom);
}
