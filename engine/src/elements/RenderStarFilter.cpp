// StarFilter (type 2): what its fields mean, and their defaults.
//   field     meaning                                                            default
//   angle     rotation, degrees                                                  5
//   softness  with option: spread of the ray starts and size x (softness + 50)%  10
//   count     spikes                                                             12
//   sides     rays per spike (4 x sides with option)                             8
//   paramA    not read                                                           200
//   paramB    not read                                                           1000
//   paramC    not read                                                           300
//   option    wide spikes: the rays start on a line across the spike             off
//   colour1   colour                                                             255,255,255
//   colour2   not read                                                           255,255,255
//   Other defaults: brightness 2, scale 1, axisPosition 1.
//   Anamorphic doubles the x extent.
#include <algorithm>
#include <cmath>

#include "engine/Renderers.h"
#include "primitives/RayElementBasis.h"

// count evenly spaced spikes, each a bundle of rays to one side of the spike's
// angle; with `option` the rays of a spike start on a short line across it
// and meet at its tip.
bool RenderStarFilter(FrameContext& ctx, const FlareElement& e) {
  const RayElementBasis q = MakeRayElementBasis(ctx, e);
  const float k = e.option ? static_cast<float>(q.k * (e.softness + 50) * 0.01f) : q.k;
  const float cr = e.colour1.red * e.brightness * ctx.gainR * k / 255;
  const float cg = e.colour1.green * e.brightness * ctx.gainG * k / 255;
  const float cb = e.colour1.blue * e.brightness * ctx.gainB * k / 255;
  const float kb = k * ctx.brightness;

  const int32_t n = std::max<int32_t>(1, e.count);
  const int32_t m = e.option ? 4 * e.sides : e.sides;
  if (m <= 0) return true;
  const float step = e.option ? 0.005f : 0.02f;
  const float lb = static_cast<float>(7 * q.w / 100) * q.s;
  const float len = lb * (1 + kb);
  const float a0 = static_cast<float>(e.angle * kTurnsPerDegree * kFullTurnF);
  const float r = std::min(1.0f, std::fabs(cr * 0.01923077f));
  const float g = std::min(1.0f, std::fabs(cg * 0.01923077f));
  const float b = std::min(1.0f, std::fabs(cb * 0.01923077f));
  const float spread = static_cast<float>(q.w / 20) / static_cast<float>(m) * e.softness * 0.02f;
  const float middle = static_cast<float>(m) * 0.5f - 0.5f;
  const float xStretch = e.anamorphic ? 2.0f : 1.0f;

  for (int32_t j = 0; j < n; ++j) {
    for (int32_t t = 0; t < m; ++t) {
      const float a = static_cast<float>(t) * step + static_cast<float>(j) * kFullTurnF / n + a0;
      const float sa = std::sin(a), ca = std::cos(a);
      Ray ray = MakeRay({q.cx, q.cy, q.cx - xStretch * len * sa, q.cy + len * ca}, {r, g, b},
                        RayKind::kFromStart);
      if (e.option) {
        const float o = (static_cast<float>(t) - middle) * spread;
        ray.x0 = q.cx - xStretch * o * ca;
        ray.y0 = q.cy - o * sa;
      }
      if (!SubmitRay(ctx, ray)) return false;
    }
  }
  return true;
}
