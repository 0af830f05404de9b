// Quantities every ray element renderer derives from its element and the
// frame: the element's centre on the flare axis, the size factor, the combined
// scale, and a ray maker with the renderers' common width.
#pragma once

#include <cstdint>

#include "engine/Maths.h"
#include "engine/RayDrawing.h"
#include "records/FlareModel.h"
#include "records/BridgeTypes.h"

struct RayElementBasis {
  int32_t w, h;    // frame width and height
  float cx, cy;    // the element's centre, on the line from the frame centre through the light
  float k;         // size factor (W * 0.003125 + 1) * 0.5
  float s;         // overall scale times the element's scale
};

inline RayElementBasis MakeRayElementBasis(const FrameContext& c, const FlareElement& e) {
  RayElementBasis q;
  q.w = c.width;
  q.h = c.height;
  const float w2 = static_cast<float>(q.w) / 2, h2 = static_cast<float>(q.h) / 2;
  q.cx = w2 + (c.lightX - w2) * e.axisPosition;
  q.cy = h2 + (c.lightY - h2) * e.axisPosition;
  q.k = static_cast<float>((q.w * 0.003125 + 1) * 0.5);
  q.s = c.scale * e.scale;
  return q;
}

// A ray's start and end, output pixels.
struct RayLine {
  float x0, y0, x1, y1;
};

inline Ray MakeRay(const RayLine& line, const RayColour& colour, RayKind kind) {
  return Ray{line.x0, line.y0, line.x1, line.y1, colour.r, kRayWidth, colour.g, colour.b, kind};
}
