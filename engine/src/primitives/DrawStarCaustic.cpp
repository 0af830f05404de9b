#include <algorithm>
#include <cmath>

#include "engine/Maths.h"
#include "engine/PolygonDrawing.h"
#include "engine/WorkBuffer.h"

namespace {

struct Corner {
  float x, y;
};

void SetTriangle(ScanPolygon& t, Corner a, Corner b, Corner c) {
  const Corner corners[3] = {a, b, c};
  for (int32_t i = 0; i < 3; ++i) {
    t.vertices[i].x = corners[i].x;
    t.vertices[i].y = corners[i].y;
  }
}

void SetColours(ScanPolygon& t, ElementColour c0, ElementColour c1, ElementColour c2) {
  const ElementColour c[3] = {c0, c1, c2};
  for (int32_t i = 0; i < 3; ++i) {
    t.vertices[i].r = c[i].red;
    t.vertices[i].g = c[i].green;
    t.vertices[i].b = c[i].blue;
    t.vertices[i].a = c[i].alpha;
  }
}

}  // namespace

// The outer outline is (R sin^3, R cos), the inner one (R/4 sin^3, R/25 cos^3):
// a narrow spindle whose tip points up before the rotation. The core fans
// from the centre to the inner outline; the rim joins the two outlines with
// triangles fading from the inner one to black.
bool DrawStarCaustic(FrameContext& context, const PolygonShape& shape) {
  const int16_t sides = shape.sides;
  if (sides < kMinPolygonSides || sides > kMaxPolygonSides) return true;
  const float radius = std::max(shape.radius, 3.0f);
  const float centreX = shape.centreX, centreY = shape.centreY;
  const ElementColour colour = shape.colour;
  const int32_t m = sides + 1;
  const float step = kFullTurnF / static_cast<float>(sides);

  const WorkBuffer points(4 * uint64_t(m) * sizeof(float));
  if (!points) return false;
  float* inX = points.As<float>();
  float* inY = inX + m;
  float* outX = inY + m;
  float* outY = outX + m;

  const float r = shape.rotation * kRadiansPerDegreeF;
  const float cr = std::cos(r), sr = std::sin(r);
  const float h = shape.anamorphic ? 2.0f : 1.0f;
  for (int32_t j = 0; j < sides; ++j) {
    const float s = std::sin(static_cast<float>(j) * step);
    const float c = std::cos(static_cast<float>(j) * step);
    const float s3 = s * s * s;
    float u = radius * s3, v = radius * c;
    outX[j] = centreX + h * (u * cr + v * sr);
    outY[j] = centreY - (v * cr - u * sr);
    u = 0.25f * radius * s3;
    v = 0.04f * radius * (c * c * c);
    inX[j] = centreX + h * (u * cr + v * sr);
    inY[j] = centreY - (v * cr - u * sr);
  }
  inX[m - 1] = inX[0];
  inY[m - 1] = inY[0];
  outX[m - 1] = outX[0];
  outY[m - 1] = outY[0];

  const ElementColour black{0, 0, 0, 0};
  ScanPolygon t;
  t.count = 3;
  for (int16_t e = 0; e < 3; ++e) {
    t.edgeFrom[e] = e;
    t.edgeTo[e] = static_cast<int16_t>(e == 2 ? 0 : e + 1);
  }
  bool ok = true;
  SetColours(t, colour, colour, colour);
  for (int32_t i = 0; ok && i + 1 < m; ++i) {
    SetTriangle(t, {inX[i], inY[i]}, {inX[i + 1], inY[i + 1]}, {centreX, centreY});
    PreparePolygon(t);
    ok = SubmitPolygon(context, t, PolygonFill::kFlat);
  }
  SetColours(t, colour, black, black);
  for (int32_t i = 0; ok && i + 1 < m; ++i) {
    SetTriangle(t, {inX[i], inY[i]}, {outX[i], outY[i]}, {outX[i + 1], outY[i + 1]});
    PreparePolygon(t);
    ok = SubmitPolygon(context, t, PolygonFill::kShaded);
  }
  SetColours(t, black, colour, colour);
  for (int32_t i = 0; ok && i + 1 < m; ++i) {
    SetTriangle(t, {outX[i + 1], outY[i + 1]}, {inX[i + 1], inY[i + 1]}, {inX[i], inY[i]});
    PreparePolygon(t);
    ok = SubmitPolygon(context, t, PolygonFill::kShaded);
  }
  return ok;
}
