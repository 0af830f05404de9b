#include <cmath>
#include <cstdint>

#include "engine/PolygonDrawing.h"

namespace {

// The spacing of the floats around v, and the multiples m of it (v = m x
// spacing) over which every sum near v is rounded to that spacing: the
// binade of v without its two ends (one sign), or the evenly spaced
// subnormals around zero, where sums are exact.
struct FloatGrid {
  double unit;
  int64_t lo, hi;
};

FloatGrid GridAround(float v) {
  constexpr int64_t k23 = int64_t{1} << 23, k24 = int64_t{1} << 24;
  if (std::fabs(v) < 0x1p-126f) return {0x1p-149, -(k23 - 1), k23 - 1};
  int e = 0;
  std::frexp(v, &e);
  const double unit = std::ldexp(1.0, e - 24);
  return v > 0.0f ? FloatGrid{unit, k23 + 1, k24 - 1} : FloatGrid{unit, -(k24 - 1), -(k23 + 1)};
}

}  // namespace

// On one grid, acc + step rounds to acc + d x unit with the same d each time:
// d = round(step / unit), or, when step / unit lies halfway, whichever
// neighbour is even, which is the same d once acc's multiple is even. Two
// probe additions with equal increments show that d holds from acc on, so
// the run up to the grid's end is taken in one multiplication; the additions
// crossing into the next grid are made one at a time.
float AdvanceSum(float acc, float step, int64_t count) {
  while (count > 0) {
    const float next = acc + step;
    // A sum that no longer changes, or is no longer finite, stays as it is.
    if (next == acc || !std::isfinite(next)) return next;
    const float after = next + step;
    const FloatGrid g = GridAround(acc);
    const double d1 = (static_cast<double>(next) - acc) / g.unit;
    const double d2 = (static_cast<double>(after) - next) / g.unit;
    const int64_t m = static_cast<int64_t>(static_cast<double>(acc) / g.unit);
    if (d1 == d2 && d1 == std::trunc(d1) && std::fabs(d1) < 0x1p30) {
      const int64_t d = static_cast<int64_t>(d1);
      int64_t run = d > 0 ? (g.hi - m) / d : (m - g.lo) / -d;
      if (run > count) run = count;
      if (run >= 2) {
        acc = static_cast<float>(static_cast<double>(m + run * d) * g.unit);
        count -= run;
        continue;
      }
    }
    acc = next;
    --count;
  }
  return acc;
}
