// RandomFan (type 11): what its fields mean, and their defaults.
//   field     meaning                       default
//   angle     direction, degrees (less 15)  15
//   softness  not read                      50
//   count     pairs of opposite fans        8
//   sides     not read                      5
//   paramA    seed of the fans              4
//   paramB    not read                      1000
//   paramC    not read                      300
//   option    not read                      off
//   colour1   colour                        255,240,220
//   colour2   not read                      255,255,255
//   Other defaults: brightness 0.25, scale 1, axisPosition 1.
//   The fans twinkle with the phase.
#include <algorithm>

#include "engine/Maths.h"
#include "engine/Renderers.h"
#include "primitives/RayElementBasis.h"

// count groups of two opposite noisy fans; the fans take their colour from
// the tint of a copy of the frame context, so the caller's stays unchanged.
bool RenderRandomFan(FrameContext& ctx, const FlareElement& e) {
  const RayElementBasis q = MakeRayElementBasis(ctx, e);
  FrameContext tinted = ctx;
  tinted.tintR = e.colour1.red * e.brightness * ctx.gainR * q.k / 255;
  tinted.tintG = e.colour1.green * e.brightness * ctx.gainG * q.k / 255;
  tinted.tintB = e.colour1.blue * e.brightness * ctx.gainB * q.k / 255;
  const float most = std::max({tinted.tintR, tinted.tintG, tinted.tintB});

  const int32_t groups = std::max<int32_t>(1, e.count);
  for (int32_t g = 0; g < groups; ++g) {
    const int32_t j = e.paramA + g;
    const int32_t s = 31 * e.paramA - 4 + 30 * g;
    const double twinkle = Noise(j + 900) * ctx.phase * 42.324f;
    const float turn = e.angle - 15;
    const float a = static_cast<float>(180 * Noise(s) + turn + twinkle);
    const float bright = static_cast<float>((AbsNoise(j + 175) + 0.25) * 2 * most);
    const int16_t n = DoubleToShort((AbsNoise(j + 850) + 0.2f) * 80);
    const float lambda = static_cast<float>((AbsNoise(j + 250) + 0.2f) * q.s * q.w * 0.05);
    const RayBundle bundle{q.cx, q.cy, lambda, n, bright};
    if (!DrawRandomRays(tinted, bundle, a)) return false;
    const float opposite = static_cast<float>(180 * (Noise(s) + 1) + turn + twinkle);
    if (!DrawRandomRays(tinted, bundle, opposite)) return false;
  }
  return true;
}
