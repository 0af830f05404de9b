// Column bounds shared by the two polygon fills.
#pragma once

#include <cmath>
#include <cstdint>

#include "engine/Maths.h"
#include "engine/PolygonDrawing.h"

// The column a span end falls in: trunc(v) at or right of 0, trunc(v - 1)
// left of it. A span covers the columns PolygonColumn(left) + 1 to
// PolygonColumn(right), that is left < x <= right where x >= 0. 64-bit, so
// the bounds of saturated far-off ends never overflow.
inline int64_t PolygonColumn(float v) {
  return v >= 0.0f ? int64_t{FloatToInt(v)} : int64_t{FloatToInt(v - 1.0f)};
}

// True when no span of the polygon can reach the columns [clipLeft,
// clipRight): a span's ends lie between the smallest and the largest vertex
// x, up to a rounding far below the two-pixel margin while the vertices stay
// within 2^20 of the origin. Farther or undefined vertices are never
// rejected. In the tiles of a blurred frame most polygons miss most tiles.
inline bool PolygonMissesColumns(const ScanPolygon& polygon, int32_t clipLeft, int32_t clipRight) {
  constexpr float kModerate = 1048576.0f;
  if (polygon.count <= 0) return false;
  float lo = polygon.vertices[0].x, hi = lo;
  for (int32_t i = 0; i < polygon.count; ++i) {
    const float x = polygon.vertices[i].x;
    if (!(std::fabs(x) < kModerate)) return false;
    // Plain comparisons: every x here is finite.
    lo = x < lo ? x : lo;
    hi = x > hi ? x : hi;
  }
  return hi + 2.0f < static_cast<float>(clipLeft) || lo - 2.0f > static_cast<float>(clipRight);
}
