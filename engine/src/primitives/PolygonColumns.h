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

// The fills draw no column more than this far outside the vertices' x range.
constexpr float kPolygonColumnMargin = 2.0f;

// The range [left, right] of x that every span of the polygon stays inside:
// a span's ends lie between the smallest and the largest vertex x, up to a
// rounding far below the margin while the vertices stay within 2^20 of the
// origin. False, bounds unknown, for a polygon without vertices or with a
// vertex farther out or undefined.
inline bool PolygonColumnBounds(const ScanPolygon& polygon, float& left, float& right) {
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
  left = lo - kPolygonColumnMargin;
  right = hi + kPolygonColumnMargin;
  return true;
}

// True when no span of the polygon can reach the columns [clipLeft,
// clipRight). Polygons of unknown bounds are never rejected. In the tiles of
// a blurred frame most polygons miss most tiles.
inline bool PolygonMissesColumns(const ScanPolygon& polygon, int32_t clipLeft, int32_t clipRight) {
  float left, right;
  return PolygonColumnBounds(polygon, left, right) &&
         (right < static_cast<float>(clipLeft) || left > static_cast<float>(clipRight));
}
