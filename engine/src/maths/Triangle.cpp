#include <algorithm>
#include <cmath>

#include "engine/Maths.h"

// 1 at a = b/2, falling linearly to 0 at a = 0 and a = b, 0 beyond. The half
// width is real: b = 1 gives 0.5.
double TriangleWindow(int16_t a, int16_t b) {
  const double h = b / 2.0;
  return std::clamp(1.0 - std::fabs((h - a) / h), 0.0, 1.0);
}

// Period 1: 0 at integers, 1 at half-integers for x >= 0. A negative x keeps
// its negative fraction and gives values in (-2, 0].
double TriangleWave(float x) {
  const float fraction = x - std::trunc(x);
  return 2.0 * (0.5 - std::fabs(fraction - 0.5));
}
