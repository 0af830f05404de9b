#include <algorithm>
#include <cmath>

#include "RayElementBasis.h"

// n rays 1/255 radian apart, a narrow wedge starting at `turns` full turns,
// brightest in its middle.
bool DrawRayRing(float lengthScale, int16_t n, float bright, float x, float y, float turns,
                 FrameContext& ctx, float r, float g, float b) {
  if (n <= 0) return true;
  const double len = std::trunc(std::trunc((bright + 10) * lengthScale) / 2);
  const double a0 = turns * 6.2831853;
  const int32_t half = n / 2;
  for (int32_t i = 0; i < n; ++i) {
    const double alpha = a0 + i * 0.00392156862745098;
    const float u = 1 - std::fabs(static_cast<float>(half - i) / (n * 0.5f));
    const float w = bright * (u * u);
    const Ray ray = MakeRay(x, y, static_cast<float>(x + len * std::sin(alpha)),
                            static_cast<float>(y + len * std::cos(alpha)),
                            std::clamp(w * (r * r), 0.0f, 1.0f),
                            std::clamp(w * (g * g), 0.0f, 1.0f),
                            std::clamp(w * (b * b), 0.0f, 1.0f), kRayFromStart);
    if (!SubmitRay(ray, ctx)) return false;
  }
  return true;
}
