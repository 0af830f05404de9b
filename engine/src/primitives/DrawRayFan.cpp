#include <algorithm>
#include <cmath>

#include "RayElementBasis.h"
#include "engine/Maths.h"

// fan.bundle.rays rays fanning out around the fan's angle from starts spread
// on a short line across the fan; the middle rays are longest and brightest,
// and the noise jitters each ray's direction and strength.
bool DrawRayFan(FrameContext& ctx, const RayFan& fan) {
  const RayBundle& b = fan.bundle;
  const int16_t n = b.rays;
  // A frame without width has no place for a fan (and no noise offset).
  if (n <= 0 || ctx.width <= 0) return true;
  const float spacing = fan.spread * fan.reach / n;
  const float z = (b.x + b.y) / static_cast<float>(ctx.width) * 600;
  const int32_t half = n / 2;
  const double len = std::trunc((b.bright + 10) * b.lengthScale);
  const double theta = fan.angleDegrees * kRadiansPerDegree;
  const double ct = std::cos(theta), st = std::sin(theta);
  const RayColour& c = fan.colour;

  for (int32_t i = 0; i < n; ++i) {
    const float jitter = static_cast<float>(
        1 + fan.noise * SmoothNoise(static_cast<float>(i - half + 801) + z + fan.angleDegrees));
    const float u = 1 - std::fabs(static_cast<float>(half - i) / (n * 0.5f));
    const float m = static_cast<float>(i) - n * 0.5f;
    const double alpha = theta + m * 0.003 * jitter;
    const double reach = len * (0.25 + 0.75 * u);
    const float sx = static_cast<float>(b.x - 0.5f * m * spacing * ct);
    const float sy = static_cast<float>(b.y - 0.5f * m * spacing * st);
    const float w = b.bright * jitter * (u * u);
    const Ray ray =
        MakeRay({sx, sy, static_cast<float>(sx - reach * std::sin(alpha)),
                 static_cast<float>(sy + reach * std::cos(alpha))},
                {std::clamp(w * (c.r * c.r), 0.0f, 1.0f), std::clamp(w * (c.g * c.g), 0.0f, 1.0f),
                 std::clamp(w * (c.b * c.b), 0.0f, 1.0f)},
                RayKind::kFromStart);
    if (!SubmitRay(ctx, ray)) return false;
  }
  return true;
}
