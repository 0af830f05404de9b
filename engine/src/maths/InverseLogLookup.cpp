#include <algorithm>

#include "engine/Maths.h"

// k in 0..4096 with k/4096 close to (x/4096)^(n/d): the exponent scales the
// logarithm, and a bisection over the decreasing LogTable finds the nearest
// entry (a tie goes to the larger k).
int16_t InverseLogLookup(int16_t x, int16_t n, int16_t d) {
  if (x <= 0) return 0;
  x = std::min<int16_t>(x, 4096);
  const int64_t y = (int64_t{LogTable[x]} * n + (d >> 1)) / d;
  if (y >= 65536) return 0;
  if (y >= LogTable[1]) return 1;
  if (y <= 1) return 4096;
  int32_t lo = 0;
  int32_t hi = 4096;
  while (hi - lo > 1) {
    const int32_t mid = (lo + hi) >> 1;
    if (y > LogTable[mid]) {
      hi = mid;
    } else if (y < LogTable[mid]) {
      lo = mid;
    } else {
      return static_cast<int16_t>(mid);
    }
  }
  return static_cast<int16_t>(LogTable[lo] - y < y - LogTable[hi] ? lo : hi);
}

// 255 (v/255)^(n/d) in integers, v in 0..255.
int32_t Power8(int32_t v, int16_t n, int16_t d) {
  const auto x = static_cast<int16_t>((v * 4096 + 127) / 255);
  return (MulShort(InverseLogLookup(x, n, d), 255) + 2048) >> 12;
}
