// SpikeBall (type 1): what its fields mean, and their defaults.
//   field     meaning                                  default
//   angle     rotation, degrees                        15
//   softness  not read                                 50
//   count     spokes: 4 x count, each drawn both ways  75
//   sides     not read                                 5
//   paramA    seed of lengths, colours and angles      200
//   paramB    not read                                 1000
//   paramC    not read                                 300
//   option    not read                                 off
//   colour1   colour                                   255,255,255
//   colour2   not read                                 255,255,255
//   Other defaults: brightness 1, scale 1, axisPosition 1.
//   Anamorphic halves the spokes' x extent; the spokes twinkle with the phase.
#include <cmath>

#include "engine/Maths.h"
#include "engine/Renderers.h"
#include "primitives/RayElementBasis.h"

// A star of 4 x count spokes of random length, each drawn as two opposite rays
// from the centre; consecutive spokes turn by 8 radians.
bool RenderSpikeBall(FrameContext& ctx, const FlareElement& e) {
  const RayElementBasis q = MakeRayElementBasis(ctx, e);
  const float cr = e.colour1.red * e.brightness * ctx.gainR * q.k / 255;
  const float cg = e.colour1.green * e.brightness * ctx.gainG * q.k / 255;
  const float cb = e.colour1.blue * e.brightness * ctx.gainB * q.k / 255;
  const float kb = q.k * ctx.brightness;
  const float lb = static_cast<float>(q.w / 5) * q.s;
  const float range = 2 * lb * kb;
  const float a0 = e.angle * kRadiansPerDegree5;
  int16_t n = static_cast<int16_t>(4 * e.count);
  if (n < 1) n = 1;

  for (int32_t i = 0; i < n; ++i) {
    const int32_t s = e.paramA - 4 + i;
    const float twinkle = static_cast<float>(Noise(900 + i) * ctx.phase * 0.640874f);
    const float l = static_cast<float>(-std::trunc(lb + Noise(e.paramA + 50 + i) * range));
    const float theta = static_cast<float>(8 * s) + twinkle + a0;
    float dx = l * std::sin(theta);
    const float dy = l * std::cos(theta);
    if (e.anamorphic) dx *= 0.5f;
    const double shade = Noise(s) * 0.04f + 0.01;
    const float r = static_cast<float>(std::fabs(shade * cr));
    const float g = static_cast<float>(std::fabs(shade * cg));
    const float b = static_cast<float>(std::fabs(shade * cb));
    if (!SubmitRay(ctx,
                   MakeRay({q.cx, q.cy, q.cx - dx, q.cy + dy}, {r, g, b}, RayKind::kFromStart)))
      return false;
    if (!SubmitRay(ctx,
                   MakeRay({q.cx, q.cy, q.cx + dx, q.cy - dy}, {r, g, b}, RayKind::kFromStart)))
      return false;
  }
  return true;
}
