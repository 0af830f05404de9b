// ChromaHoop (type 15): what its fields mean, and their defaults.
//   field     meaning                                   default
//   angle     channel dispersion: g = (angle + 90)/600  40
//   softness  stroke length ratio softness x 0.1        12
//   count     points: 25 x count                        12
//   sides     noise: (sides - 2)/15                     8
//   paramA    arc: paramA x 0.0005 x pi each side       1750
//   paramB    not read                                  1000
//   paramC    not read                                  300
//   option    not read                                  off
//   colour1   colour                                    255,255,255
//   colour2   not read                                  255,255,255
//   Other defaults: brightness 1, scale 0.25, axisPosition 0.25.
//   Anamorphic doubles the x extent.
#include <algorithm>
#include <cmath>

#include "engine/Maths.h"
#include "engine/Renderers.h"
#include "primitives/RayElementBasis.h"

// An arc of short strokes around the element, mirrored about the axis from
// the light through the element. Every stroke lies on the line from the light
// through its arc point, split into green on the point's own scale and red and
// blue scaled inside and outside it by the dispersion ratio q.
bool RenderChromaHoop(FrameContext& ctx, const FlareElement& e) {
  const RayElementBasis q = MakeRayElementBasis(ctx, e);
  if (q.w <= 0) return true;  // the light distance is measured in frame widths
  const float lx = ctx.lightX, ly = ctx.lightY;
  const float fw = static_cast<float>(q.w);
  const float ox = static_cast<float>(q.w) / 2 - lx, oy = static_cast<float>(q.h) / 2 - ly;
  float t = 2 * std::sqrt(ox * ox + oy * oy) / fw;
  if (t < 1) t = t * t;
  const auto strength = [&](uint8_t colour, float gain) {
    return static_cast<float>(colour / 255.0f * e.brightness * gain * t * fw * 0.003125f);
  };
  const float cr = strength(e.colour1.red, ctx.gainR), cg = strength(e.colour1.green, ctx.gainG),
              cb = strength(e.colour1.blue, ctx.gainB);

  const int32_t points = 25 * e.count;
  if (points <= 0) return true;
  const float half = std::max(1.0f, static_cast<float>(points) * 0.5f);
  const float sigma = static_cast<float>((e.sides - 2) * 0.06666666666666667);
  const float lambda = e.softness * 0.1f;
  const float arcStep = static_cast<float>(e.paramA * 0.0005f * kHoopPi / points);
  const float g = (e.angle + 90.0f) * 0.0016666667f;
  const float ratio = 1 - g + lambda * g;
  // Softness 50 at an angle of -240 degrees gives q = 0: no stroke has a place.
  if (ratio == 0) return true;
  const float vx = q.cx - lx, vy = q.cy - ly;

  for (int32_t i = 0; i < points; ++i) {
    const float fi = static_cast<float>(i);
    float beta = 0.2f;
    if (fi > half) {
      const float rest = (static_cast<float>(points) - fi) / half;
      beta = rest * rest * 0.2f;
    }
    const float phi = (fi + 0.5f) * arcStep;
    const float along = fi / static_cast<float>(points);
    const float radius = 1 + q.s * (1 - along * along);
    const float a1 = static_cast<float>(phi + Noise(1000 + 2 * i) * sigma * arcStep / 2);
    const float a2 = static_cast<float>(-(phi + Noise(1001 + 2 * i) * sigma * arcStep / 2));
    const struct {
      float angle, lit;
    } arc[2] = {{a1, static_cast<float>((Noise(i) * sigma + 1) * beta)},
                {a2, static_cast<float>((Noise(i + 6000) * sigma + 1) * beta)}};
    for (const auto& p : arc) {
      const float c = std::cos(p.angle), s = std::sin(p.angle);
      const float px = q.cx + radius * (vx * c + vy * s), py = q.cy + radius * (vy * c - vx * s);
      float dx = px - lx;
      const float dy = py - ly;
      if (e.anamorphic) dx *= 2;
      const Ray strokes[3] = {MakeRay({lx + dx, ly + dy, lx + lambda * dx, ly + lambda * dy},
                                      {0, p.lit * cg, 0}, RayKind::kCentred),
                              MakeRay({lx + dx / ratio, ly + dy / ratio, lx + lambda * dx / ratio,
                                       ly + lambda * dy / ratio},
                                      {p.lit * cr, 0, 0}, RayKind::kCentred),
                              MakeRay({lx + ratio * dx, ly + ratio * dy, lx + lambda * ratio * dx,
                                       ly + lambda * ratio * dy},
                                      {0, 0, p.lit * cb}, RayKind::kCentred)};
      for (const Ray& ray : strokes)
        if (!SubmitRay(ctx, ray)) return false;
    }
  }
  return true;
}
