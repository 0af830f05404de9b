// ChromaFan (type 20): what its fields mean, and their defaults.
//   field     meaning                                       default
//   angle     direction, degrees                            0
//   softness  channel dispersion, per cent of a segment     25
//   count     segments per ray                              3
//   sides     rays per fan: 30 x sides                      4
//   paramA    fan span: paramA x 0.09 degrees               500
//   paramB    inner radius: (paramB - 1) x 0.0005 x S x W   300
//   paramC    angular jitter: (paramC + 50)/1000 of a step  300
//   option    fades towards the fan's edges                 on
//   colour1   colour                                        255,255,255
//   colour2   not read                                      255,255,255
//   Other defaults: brightness 1, scale 1, axisPosition 1.
//   Anamorphic doubles the x extent.
#include <algorithm>
#include <cmath>

#include "engine/Maths.h"
#include "engine/Renderers.h"
#include "primitives/RayElementBasis.h"

// Two opposite fans of rays made of `count` segments each, every segment drawn
// as three one-channel rays pulled apart along the ray: red nearer the centre,
// blue farther out.
bool RenderChromaFan(FrameContext& ctx, const FlareElement& e) {
  if (e.count <= 0) return true;
  const RayElementBasis q = MakeRayElementBasis(ctx, e);
  const auto level = [&](uint8_t colour, float gain) {
    return std::min(1.0f, std::fabs(colour * e.brightness * gain * q.k / 255 * 0.1f));
  };
  const float vr = level(e.colour1.red, ctx.gainR), vg = level(e.colour1.green, ctx.gainG),
              vb = level(e.colour1.blue, ctx.gainB);

  const int32_t rays = std::max(1, 30 * e.sides);
  const float half = static_cast<float>(rays) * 0.5f;
  const float theta = static_cast<float>(e.angle * -kRadiansPerDegreeLong);
  const float step =
      static_cast<float>(e.paramA * 0.09000000008999999 * kRadiansPerDegreeLong / rays);
  const float jitter = static_cast<float>((e.paramC + 50) * 0.001f);
  const float inner = (e.paramB - 1) * 0.0005f * q.s * static_cast<float>(q.w);
  const float segment = static_cast<float>(q.s * q.w * 0.15 / e.count);
  const float xStretch = e.anamorphic ? 2.0f : 1.0f;
  float fade = 1;

  for (int32_t i = 0; i < rays; ++i) {
    const float fromMiddle = static_cast<float>(i) - half;
    if (e.option) fade = static_cast<float>((half - AbsFloat(fromMiddle)) / half);
    const float alpha =
        static_cast<float>(theta + fromMiddle * step + Noise(i) * jitter * step);
    const float ux = -std::sin(alpha), uy = std::cos(alpha);
    const float dx = segment * ux * xStretch, dy = segment * uy;
    const float ox = inner * ux * xStretch, oy = inner * uy;
    const float ex = e.softness * 0.01f * dx, ey = e.softness * 0.01f * dy;
    for (int32_t s = 0; s < e.count; ++s) {
      const float x0 = ox + static_cast<float>(s) * dx, y0 = oy + static_cast<float>(s) * dy;
      const float x1 = ox + static_cast<float>(s + 1) * dx, y1 = oy + static_cast<float>(s + 1) * dy;
      const float w = static_cast<float>(e.count - s) / static_cast<float>(e.count);
      // Per channel: its offset along the ray, then the stroke and its mirror through C.
      const struct {
        float shift, r, g, b;
      } parts[3] = {{-1, w * vr * fade, 0, 0}, {0, 0, w * vg * fade, 0}, {1, 0, 0, w * vb * fade}};
      for (const auto& p : parts) {
        const float ax = x0 + p.shift * ex, ay = y0 + p.shift * ey;
        const float bx = x1 + p.shift * ex, by = y1 + p.shift * ey;
        if (!SubmitRay(ctx, MakeRay({q.cx + ax, q.cy + ay, q.cx + bx, q.cy + by}, {p.r, p.g, p.b},
                                    RayKind::kCentred)))
          return false;
        if (!SubmitRay(ctx, MakeRay({q.cx - ax, q.cy - ay, q.cx - bx, q.cy - by}, {p.r, p.g, p.b},
                                    RayKind::kCentred)))
          return false;
      }
    }
  }
  return true;
}
