#include <algorithm>
#include <cmath>

#include "engine/FrameRender.h"
#include "engine/Maths.h"

// More sub-frames the further the light travels: one per 3 pixels (4..16) at
// high quality, one per 8 pixels (3..8) otherwise.
int32_t SubFrameCount(float travel, bool highQuality) {
  if (highQuality) return std::clamp(FloatToInt(travel * 0.33333334f), 4, 16);
  return std::clamp(FloatToInt(travel * 0.125f), 3, 8);
}

// sqrt(dx^2 + dy^2) with every step in single precision, as the renderers
// measure distances (a correctly rounded hypot can land on the other side of
// a sub-frame boundary).
float LightTravel(float x0, float y0, float x1, float y1, int32_t shutterAngle) {
  const float dx = x1 - x0;
  const float dy = y1 - y0;
  const float distance = std::sqrt(dx * dx + dy * dy);
  return distance > 0.0f ? distance * float(shutterAngle) / 65536.0f : distance;
}
