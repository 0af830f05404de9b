#include <cmath>

#include "engine/Maths.h"

// A 32-bit integer hash mapped to (-1, 1]. Computed in unsigned arithmetic so
// the wrap-around is defined; the same x always gives the same value.
double Noise(int32_t x) {
  uint32_t v = static_cast<uint32_t>(x);
  v ^= v << 13;
  const uint32_t k = (v * (v * v * 15731u + 789221u) + 1376312589u) & 0x7FFFFFFFu;
  return 1.0 - static_cast<double>(k) * (1.0 / 1073741824.0);
}

double AbsNoise(int32_t x) { return std::fabs(Noise(x)); }

// Blends the noise of the two integers around x. The weight of Noise(hi) is
// hi - x, so at an integer x the result is Noise(x + 1).
double SmoothNoise(float x) {
  const int32_t lo = FloatToInt(x);
  const int32_t hi = FloatToInt(x + 1.0f);
  const float low = static_cast<float>(Noise(lo));
  const float weight = static_cast<float>(hi) - x;
  return low + (Noise(hi) - low) * weight;
}
