// What the polygon element renderers share: the element's place on the flare
// axis and the frame-width size units.
#pragma once

#include <cstdint>

#include "records/FlareModel.h"
#include "records/BridgeTypes.h"

struct PolygonElementCentre {
  float x, y;
};

// Along the line from the frame centre (0) to the light (1).
inline PolygonElementCentre ElementCentre(const FrameContext& c, const FlareElement& e) {
  const float hw = static_cast<float>(c.width) * 0.5f;
  const float hh = static_cast<float>(c.height) * 0.5f;
  return {hw + (c.lightX - hw) * e.axisPosition, hh + (c.lightY - hh) * e.axisPosition};
}

// trunc(percent x W / 100): the integer size unit of a polygon element.
inline int32_t WidthPercent(const FrameContext& c, int32_t percent) {
  return percent * int32_t{c.width} / 100;
}
