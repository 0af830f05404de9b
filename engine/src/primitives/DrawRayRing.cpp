#include <algorithm>
#include <cmath>

#include "RayElementBasis.h"

// ring.bundle.rays rays 1/255 radian apart, a narrow wedge starting at
// ring.turns full turns, brightest in its middle.
bool DrawRayRing(FrameContext& ctx, const RayRing& ring) {
  const RayBundle& b = ring.bundle;
  const int16_t n = b.rays;
  if (n <= 0) return true;
  const double len = std::trunc(std::trunc((b.bright + 10) * b.lengthScale) / 2);
  const double a0 = ring.turns * kFullTurn;
  const int32_t half = n / 2;
  const RayColour& c = ring.colour;
  for (int32_t i = 0; i < n; ++i) {
    const double alpha = a0 + i * 0.00392156862745098;
    const float u = 1 - std::fabs(static_cast<float>(half - i) / (n * 0.5f));
    const float w = b.bright * (u * u);
    const Ray ray =
        MakeRay({b.x, b.y, static_cast<float>(b.x + len * std::sin(alpha)),
                 static_cast<float>(b.y + len * std::cos(alpha))},
                {std::clamp(w * (c.r * c.r), 0.0f, 1.0f), std::clamp(w * (c.g * c.g), 0.0f, 1.0f),
                 std::clamp(w * (c.b * c.b), 0.0f, 1.0f)},
                RayKind::kFromStart);
    if (!SubmitRay(ctx, ray)) return false;
  }
  return true;
}
