// ApertureReflection (type 14): what its fields mean, and their defaults.
//   field     meaning                                                  default
//   angle     not read                                                 0
//   softness  rays per fan: at most 5 x softness                       50
//   count     spread of the ray starts: count x 0.05                   70
//   sides     ray noise: (sides - 3)/16                                4
//   paramA    reach from an edge: (paramA x 3.125e-5 + 0.05) x W       350
//   paramB    trigger lines (paramB - 1000) x W/8000 beyond the edges  1400
//   paramC    not read                                                 0
//   option    a second, shorter fan per edge                           on
//   colour1   first fans                                               214,142,148
//   colour2   second fans                                              191,142,135
//   Other defaults: brightness 0.5, scale 0.36, axisPosition 1.
//   Fans grow from the frame edges the light comes near; scale is the element's alone.
#include <algorithm>
#include <cmath>

#include "engine/Renderers.h"
#include "primitives/RayElementBasis.h"

// Ray fans that grow inwards from a frame edge while the light comes within
// reach R of a trigger line just beyond that edge; a light near a corner
// triggers two edges. Each fan slides along its edge with the element centre.
bool RenderApertureReflection(FrameContext& ctx, const FlareElement& e) {
  const RayElementBasis q = MakeRayElementBasis(ctx, e);
  const auto level = [&](uint8_t colour, float gain) {
    return colour / 255.0f * e.brightness * gain * q.k;
  };
  const float c1[3] = {level(e.colour1.red, ctx.gainR), level(e.colour1.green, ctx.gainG),
                       level(e.colour1.blue, ctx.gainB)};
  const float c2[3] = {level(e.colour2.red, ctx.gainR), level(e.colour2.green, ctx.gainG),
                       level(e.colour2.blue, ctx.gainB)};
  const float length = static_cast<float>(q.w / 4) * e.scale;
  const float spread = e.count * 0.05f;
  const float sigma = (e.sides - 3) * 0.0625f;
  float reach = static_cast<float>((e.paramA * 3.125e-05 + 0.05) * q.w);
  if (reach <= 0) reach = 0.01f;
  const float delta = static_cast<float>((e.paramB - 1000.0f) * q.w * 0.000125);
  const float fw = static_cast<float>(q.w), fh = static_cast<float>(q.h);

  const struct {
    float distance, x, y, angle, secondNoise;
  } edges[4] = {
      {std::fabs(ctx.lightX + delta), 0, q.cy, -90, 0},
      {std::fabs(fw + delta - ctx.lightX), fw, q.cy, 90, sigma},
      {std::fabs(ctx.lightY + delta), q.cx, 0, 0, sigma},
      {std::fabs(fh + delta - ctx.lightY), q.cx, fh, 180, sigma},
  };
  for (const auto& edge : edges) {
    if (!(edge.distance < reach)) continue;
    const float d3 = edge.distance * edge.distance * edge.distance;
    const float p = std::max(0.0f, 1 - d3 / (reach * reach * reach));
    const float budget = e.softness * 5 * (0.5f * p + 0.5f);
    const RayFan first{{edge.x, edge.y, length, DoubleToShort(budget), 1.0f},
                       edge.angle,
                       {p * c1[0], p * c1[1], p * c1[2]},
                       sigma,
                       spread,
                       reach};
    if (!DrawRayFan(ctx, first)) return false;
    if (!e.option) continue;
    const RayFan second{{edge.x, edge.y, length * 0.33333334f, DoubleToShort(budget * 0.5f), 1.0f},
                        edge.angle,
                        {p * c2[0], p * c2[1], p * c2[2]},
                        edge.secondNoise,
                        spread * 0.5f,
                        reach};
    if (!DrawRayFan(ctx, second)) return false;
  }
  return true;
}
