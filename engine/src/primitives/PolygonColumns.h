// Column bounds shared by the two polygon fills.
#pragma once

#include <cstdint>

#include "engine/Maths.h"

// The column a span end falls in: trunc(v) at or right of 0, trunc(v - 1)
// left of it. A span covers the columns PolygonColumn(left) + 1 to
// PolygonColumn(right), that is left < x <= right where x >= 0. 64-bit, so
// the bounds of saturated far-off ends never overflow.
inline int64_t PolygonColumn(float v) {
  return v >= 0.0f ? int64_t{FloatToInt(v)} : int64_t{FloatToInt(v - 1.0f)};
}
