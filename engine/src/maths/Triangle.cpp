#include <algorithm>
#include <cmath>

#include "engine/Maths.h"

// 1 at a = b/2, falling linearly to 0 at a = 0 and a = b, 0 beyond. The half
// width is real: b = 1 gives 0.5. Single precision throughout.
double TriangleWindow(int16_t a, int16_t b) {
  const float h = float(b) / 2.0f;
  return std::clamp(1.0f - std::fabs((h - float(a)) / h), 0.0f, 1.0f);
}

// Period 1: 0 at integers, 1 at half-integers for x >= 0. A negative x keeps
// its negative fraction and gives values in (-2, 0]. Single precision
// throughout.
double TriangleWave(float x) {
  const float fraction = x - std::trunc(x);
  return 2.0f * (0.5f - std::fabs(fraction - 0.5f));
}
