// Sparkle (type 19): what its fields mean, and their defaults.
//   field     meaning                                      default
//   angle     not read                                     15
//   softness  not read                                     50
//   count     ray pairs: 100 x count                       20
//   sides     not read                                     5
//   paramA    seed of the flicker                          200
//   paramB    seed of the flicker and the intensity        1000
//   paramC    not read                                     300
//   option    sawtooth flicker instead of a triangle wave  off
//   colour1   colour                                       255,255,255
//   colour2   not read                                     255,255,255
//   Other defaults: brightness 1, scale 1, axisPosition 1.
//   Anamorphic doubles the x extent; flickers with the phase.
#include <algorithm>
#include <cmath>

#include "engine/Maths.h"
#include "engine/Renderers.h"
#include "primitives/RayElementBasis.h"

// A dense burst of 100 x count broken spoke pairs: each spoke is a centred ray
// over its outer half, flickering with the phase.
bool RenderSparkle(FrameContext& ctx, const FlareElement& e) {
  const RayElementBasis q = MakeRayElementBasis(ctx, e);
  const float cr = e.colour1.red * e.brightness * ctx.gainR / 255;
  const float cg = e.colour1.green * e.brightness * ctx.gainG / 255;
  const float cb = e.colour1.blue * e.brightness * ctx.gainB / 255;
  const float kw = static_cast<float>(q.w) * 0.003125f;
  const float lb = static_cast<float>(q.w / 5) * q.s;
  const float lc = lb * ctx.brightness;
  const int32_t pairs = std::max(1, 100 * e.count);

  for (int32_t i = 0; i < pairs; ++i) {
    const float a = static_cast<float>(i) * 0.125f;
    const float l = static_cast<float>(-std::trunc(lb + Noise(i + 54) * lc));
    double f;
    if (e.option) {
      const double v = std::fabs(AbsNoise(e.paramA + i) + (AbsNoise(e.paramB + i) + 0.5) * ctx.phase);
      f = v - std::trunc(v);
    } else {
      f = TriangleWave(static_cast<float>(Noise(e.paramA + i) + (Noise(e.paramB + i) + 0.5) * ctx.phase));
    }
    f += 0.2f;
    float hx = static_cast<float>(f * l * std::sin(a));
    const float hy = static_cast<float>(f * l * std::cos(a));
    if (e.anamorphic) hx *= 2;
    const double nb = Noise(e.paramB + i);
    const float lit = static_cast<float>(std::fabs(2 * (0.04f * (nb * nb * nb) + 0.001)) * kw);
    const float r = cr * cr * lit, g = cg * cg * lit, b = cb * cb * lit;
    if (!SubmitRay(ctx, MakeRay({q.cx - hx / 2, q.cy + hy / 2, q.cx - hx, q.cy + hy}, {r, g, b},
                                RayKind::kCentred)))
      return false;
    if (!SubmitRay(ctx, MakeRay({q.cx + hx / 2, q.cy - hy / 2, q.cx + hx, q.cy - hy}, {r, g, b},
                                RayKind::kCentred)))
      return false;
  }
  return true;
}
