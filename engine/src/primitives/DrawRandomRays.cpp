#include <cmath>

#include "RayElementBasis.h"
#include "engine/Maths.h"

// 4 x bundle.rays rays in a narrow fan around angleDegrees, of one length,
// brightest in the middle of the fan, each flickering with its own noise and
// the phase.
bool DrawRandomRays(FrameContext& ctx, const RayBundle& bundle, float angleDegrees) {
  const int16_t n = bundle.rays < 1 ? int16_t{1} : bundle.rays;
  const int16_t rays = static_cast<int16_t>(4 * n);
  if (rays <= 0) return true;
  const int32_t half = rays / 2;
  const float x = bundle.x, y = bundle.y, bright = bundle.bright;
  const double len = std::trunc(std::trunc((bright + 10) * bundle.lengthScale) / 2);
  const double a0 = angleDegrees * kRandomRayRadiansPerDegree;

  for (int32_t i = 0; i < rays; ++i) {
    const double alpha = a0 + (i - half) * 0.0043487549;
    const float x1 = static_cast<float>(x + len * std::sin(alpha));
    const float y1 = static_cast<float>(y + len * std::cos(alpha));
    const float u = std::fabs(1 - std::fabs(static_cast<float>(half - i) / (rays * 0.5f)));
    const float wave = static_cast<float>(Noise(i + 100) + 2 * ctx.phase);
    const double e = AbsNoise(DoubleToInt(i + 800 + angleDegrees)) * (u * u) * bright *
                     (TriangleWave(wave) + 0.1);
    const Ray ray = MakeRay({x, y, x1, y1},
                            {static_cast<float>(e * ctx.tintR), static_cast<float>(e * ctx.tintG),
                             static_cast<float>(e * ctx.tintB)},
                            RayKind::kFromStart);
    if (!SubmitRay(ctx, ray)) return false;
  }
  return true;
}
