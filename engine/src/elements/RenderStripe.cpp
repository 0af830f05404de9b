// Stripe (type 10): what its fields mean, and their defaults.
//   field     meaning                                     default
//   angle     direction, degrees counter-clockwise        0
//   softness  thickness: softness x W/500 parallel lines  20
//   count     not read                                    20
//   sides     not read                                    5
//   paramA    not read                                    200
//   paramB    not read                                    1000
//   paramC    not read                                    300
//   option    bright core line                            on
//   colour1   body                                        25,64,255
//   colour2   core line                                   64,128,255
//   Other defaults: brightness 0.5, scale 0.75, axisPosition 1.
#include <algorithm>
#include <cmath>

#include "engine/Maths.h"
#include "engine/Renderers.h"
#include "primitives/RayElementBasis.h"

// A long straight streak of parallel centred lines one pixel apart, brightest
// in the middle of the bundle, with an optional bright core line.
bool RenderStripe(FrameContext& ctx, const FlareElement& e) {
  const RayElementBasis q = MakeRayElementBasis(ctx, e);
  const float bc = ctx.brightness;
  const float f = bc < 1 ? bc * bc : 1.0f;
  const float cr = e.colour1.red * e.brightness * ctx.gainR * f / 255;
  const float cg = e.colour1.green * e.brightness * ctx.gainG * f / 255;
  const float cb = e.colour1.blue * e.brightness * ctx.gainB * f / 255;
  const float theta = static_cast<float>(e.angle * -kRadiansPerDegreeLong);
  const float st = std::sin(theta), ct = std::cos(theta);
  const float lh = static_cast<float>(q.w) * q.s;

  const float nf = std::max(1.0f, static_cast<float>(e.softness * 0.1f * q.w * 0.02));
  const int16_t lines = DoubleToShort(nf);
  for (int32_t t = 0; t < nf && t <= 32767; ++t) {
    const float w = static_cast<float>(TriangleWindow(static_cast<int16_t>(t), lines));
    const float o = static_cast<float>(t) - nf / 2;
    const Ray ray =
        MakeRay({q.cx + lh * ct - o * st, q.cy + lh * st + o * ct, q.cx - lh * ct - o * st,
                 q.cy - lh * st + o * ct},
                {std::min(1.0f, cr * w), std::min(1.0f, cg * w), std::min(1.0f, cb * w)},
                RayKind::kCentred);
    if (!SubmitRay(ctx, ray)) return false;
  }
  if (!e.option) return true;

  // The core: two lines a quarter pixel to either side of the centre line.
  const float c2r = e.colour2.red * e.brightness * ctx.gainR * f / 255;
  const float c2g = e.colour2.green * e.brightness * ctx.gainG * f / 255;
  const float c2b = e.colour2.blue * e.brightness * ctx.gainB * f / 255;
  const float core = static_cast<float>(q.w / 3) * q.s * bc;
  for (const float side : {0.25f, -0.25f}) {
    const Ray ray = MakeRay({q.cx + core * ct + side * st, q.cy + core * st - side * ct,
                             q.cx - core * ct + side * st, q.cy - core * st - side * ct},
                            {c2r, c2g, c2b}, RayKind::kCentred);
    if (!SubmitRay(ctx, ray)) return false;
  }
  return true;
}
