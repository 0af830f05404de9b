/*
 * Places a round element on the line through frame centre and light, then derives its size,
 * distance, angle and falloff.
 */
#include <cmath>

#include "engine/RoundProfiles.h"

RoundPlacement PlaceRoundElement(const FrameContext& c, const FlareElement& e) {
  RoundPlacement p;
  const float w = static_cast<float>(c.width), h = static_cast<float>(c.height);
  const float hw = w * 0.5f, hh = h * 0.5f;
  p.cx = hw + (c.lightX - hw) * e.axisPosition;
  p.cy = hh + (c.lightY - hh) * e.axisPosition;
  p.s = c.scale * e.scale;
  const float dx = hw - p.cx, dy = hh - p.cy;
  p.dr = 2.0f * std::sqrt(dx * dx + dy * dy) / w;
  p.angDeg = std::atan2(dy, dx) * kDegreesPerRadian572;
  // 1 at the frame centre, 2/3 at dr = 1, negative beyond dr = 3.
  p.k = (1.0f - p.dr + 2.0f) * 0.3333333432674408f;
  return p;
}
