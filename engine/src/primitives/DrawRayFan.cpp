#include <algorithm>
#include <cmath>

#include "RayElementBasis.h"
#include "engine/Maths.h"

// n rays fanning out around angleDegrees from starts spread on a short line
// across the fan; the middle rays are longest and brightest, and `noise`
// jitters each ray's direction and strength.
bool DrawRayFan(float lengthScale, int16_t n, float bright, float x, float y, float angleDegrees,
                FrameContext& ctx, float r, float g, float b, float noise, float spreadA,
                float spreadB) {
  // A frame without width has no place for a fan (and no noise offset).
  if (n <= 0 || ctx.width <= 0) return true;
  const float spacing = spreadA * spreadB / n;
  const float z = (x + y) / static_cast<float>(ctx.width) * 600;
  const int32_t half = n / 2;
  const double len = std::trunc((bright + 10) * lengthScale);
  const double theta = angleDegrees * 0.01745329237161969;
  const double ct = std::cos(theta), st = std::sin(theta);

  for (int32_t i = 0; i < n; ++i) {
    const float jitter =
        static_cast<float>(1 + noise * SmoothNoise(static_cast<float>(i - half + 801) + z +
                                                   angleDegrees));
    const float u = 1 - std::fabs(static_cast<float>(half - i) / (n * 0.5f));
    const float m = static_cast<float>(i) - n * 0.5f;
    const double alpha = theta + m * 0.003 * jitter;
    const double reach = len * (0.25 + 0.75 * u);
    const float sx = static_cast<float>(x - 0.5f * m * spacing * ct);
    const float sy = static_cast<float>(y - 0.5f * m * spacing * st);
    const float w = bright * jitter * (u * u);
    const Ray ray = MakeRay(sx, sy, static_cast<float>(sx - reach * std::sin(alpha)),
                            static_cast<float>(sy + reach * std::cos(alpha)),
                            std::clamp(w * (r * r), 0.0f, 1.0f),
                            std::clamp(w * (g * g), 0.0f, 1.0f),
                            std::clamp(w * (b * b), 0.0f, 1.0f), kRayFromStart);
    if (!SubmitRay(ray, ctx)) return false;
  }
  return true;
}
