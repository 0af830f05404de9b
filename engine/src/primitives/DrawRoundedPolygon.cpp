#include <algorithm>
#include <cmath>

#include "engine/Maths.h"
#include "engine/PolygonDrawing.h"
#include "engine/WorkBuffer.h"

RoundedOutline RoundedPolygonOutline(int16_t sides, float rimWidth) {
  int32_t arcs = std::min(72 / int32_t{sides}, 12);
  // Arc steps shorter than 2 pixels are not worth their rim quads.
  if (rimWidth / static_cast<float>(arcs) < 2.0f) arcs = FloatToInt(rimWidth * 0.5f);
  int32_t points = (arcs + 1) * sides + 1;
  while (points > kMaxPolygonVertices) {
    points -= sides;
    --arcs;
  }
  return {arcs, points};
}

namespace {

// The corner points of the body (inner) and of the rim's outer edge, n each,
// the last repeating the first.
struct RoundedOutlinePoints {
  const float* innerX;
  const float* innerY;
  const float* rimX;
  const float* rimY;
  int32_t n;
};

bool DrawOutline(FrameContext& context, const RoundedOutlinePoints& points, ElementColour colour) {
  const float* innerX = points.innerX;
  const float* innerY = points.innerY;
  const float* rimX = points.rimX;
  const float* rimY = points.rimY;
  const int32_t n = points.n;
  ScanPolygon body;
  body.count = static_cast<int16_t>(n);
  for (int32_t i = 0; i < n; ++i) {
    body.vertices[i] = {innerX[i], innerY[i], colour.red, colour.green, colour.blue, colour.alpha};
    body.edgeFrom[i] = static_cast<int16_t>(i);
    body.edgeTo[i] = static_cast<int16_t>(i + 1 < n ? i + 1 : 0);
  }
  PreparePolygon(body);
  if (!SubmitPolygon(context, body, PolygonFill::kFlat)) return false;

  // The rim: quads from the outline out to twice its offset, bright inside.
  ScanPolygon rim;
  rim.count = 4;
  for (int16_t e = 0; e < 4; ++e) {
    rim.edgeFrom[e] = e;
    rim.edgeTo[e] = static_cast<int16_t>((e + 1) & 3);
  }
  for (int32_t i = 0; i + 1 < n; ++i) {
    rim.vertices[0] = {innerX[i], innerY[i], colour.red, colour.green, colour.blue, colour.alpha};
    rim.vertices[1] = {rimX[i], rimY[i], 0, 0, 0, 0};
    rim.vertices[2] = {rimX[i + 1], rimY[i + 1], 0, 0, 0, 0};
    rim.vertices[3] = {innerX[i + 1], innerY[i + 1], colour.red, colour.green, colour.blue,
                       colour.alpha};
    PreparePolygon(rim);
    if (!SubmitPolygon(context, rim, PolygonFill::kShaded)) return false;
  }
  return true;
}

}  // namespace

// Each corner is an arc of radius w around a corner centre at R1 from the
// middle; the body is the outline of the arcs, the rim extends it by w more.
// The rim width is kept at or below radius / 1.5 so that R1 never turns
// negative, which would fold the corners over and break the convex outline.
bool DrawRoundedPolygon(FrameContext& context, const PolygonShape& shape, float rimPercent) {
  const int16_t sides = shape.sides;
  const float centreX = shape.centreX, centreY = shape.centreY;
  if (sides < kMinPolygonSides || sides > kMaxPolygonSides) return true;
  const float k = shape.anamorphic ? 2.0f : 1.0f;
  float radius = shape.radius;
  const float W = static_cast<float>(context.width);
  const float H = static_cast<float>(context.height);
  if (W < centreX - k * radius || centreX + k * radius < 0.0f || H < centreY - radius ||
      centreY + radius < 0.0f) {
    return true;
  }
  radius = std::max(radius, 3.0f);
  float w = std::max(rimPercent * radius * 0.01f, 2.0f);
  w = std::min(w, radius / 1.5f);
  const RoundedOutline outline = RoundedPolygonOutline(sides, w);
  const int32_t n = outline.points;
  const float step = kFullTurnF / static_cast<float>(sides);
  const float subStep = step / static_cast<float>(outline.arcs);

  const WorkBuffer points(4 * uint64_t(n) * sizeof(float));
  if (!points) return false;
  float* innerX = points.As<float>();
  float* innerY = innerX + n;
  float* rimX = innerY + n;
  float* rimY = rimX + n;

  const float r1 = std::max(radius - 1.5f * w, 0.0f);
  for (int32_t j = 0; j < sides; ++j) {
    const float a = shape.rotation * kRadiansPerDegreeF + static_cast<float>(j) * step;
    const float px = centreX + k * r1 * std::sin(a);
    const float py = centreY - r1 * std::cos(a);
    for (int32_t i = 0; i <= outline.arcs; ++i) {
      const float b = a - step * 0.5f + static_cast<float>(i) * subStep;
      const float s = std::sin(b), c = std::cos(b);
      const int32_t at = j * (outline.arcs + 1) + i;
      innerX[at] = px + k * w * s;
      innerY[at] = py - w * c;
      rimX[at] = px + 2.0f * k * w * s;
      rimY[at] = py - 2.0f * w * c;
    }
  }
  innerX[n - 1] = innerX[0];
  innerY[n - 1] = innerY[0];
  rimX[n - 1] = rimX[0];
  rimY[n - 1] = rimY[0];

  return DrawOutline(context, {innerX, innerY, rimX, rimY, n}, shape.colour);
}
