// PolySpread (type 3): what its fields mean, and their defaults.
//   field     meaning                                                      default
//   angle     rotation, degrees                                            15
//   softness  spread along the axis, +-0.1 x softness around axisPosition  10
//   count     polygons                                                     20
//   sides     corners                                                      5
//   paramA    seed of place, size and rim                                  200
//   paramB    seed of brightness and colour                                1000
//   paramC    spread of the per-channel colour                             300
//   option    not read                                                     off
//   colour1   colour                                                       255,255,255
//   colour2   not read                                                     255,255,255
//   Other defaults: brightness 1, scale 0.4, axisPosition 0.
#include <algorithm>
#include <cmath>

#include "engine/Maths.h"
#include "engine/PolygonDrawing.h"
#include "engine/Renderers.h"
#include "primitives/PolygonElementBasis.h"

// Up to count rounded polygons spread along the flare axis around
// axisPosition, each with its own place, size, rim and colour from the noise.
// They vanish one by one as the light moves away from the frame centre. A
// failed polygon does not stop the others.
bool RenderPolySpread(FrameContext& c, const FlareElement& e) {
  const float W = static_cast<float>(c.width);
  const float H = static_cast<float>(c.height);
  const float M = std::max(W, H);
  const float dx = W * 0.5f - c.lightX, dy = H * 0.5f - c.lightY;
  const float dist = std::sqrt(dx * dx + dy * dy);
  const float f = 2.0f * dist / W <= 0.5f ? 4.0f * dist / W : 1.0f;
  const float S = c.scale * e.scale;
  const float lo = e.axisPosition - 0.1f * e.softness;
  const float spread = (e.axisPosition + 0.1f * e.softness) - lo;
  const float unit = static_cast<float>(WidthPercent(c, 5));
  const int32_t s1 = e.paramA, s2 = e.paramB, s3 = e.paramC;
  const float level = c.brightness * e.brightness;
  const float gain[3] = {e.brightness * c.gainR, e.brightness * c.gainG, e.brightness * c.gainB};
  const uint8_t base[3] = {e.colour1.red, e.colour1.green, e.colour1.blue};

  bool ok = true;
  for (int32_t i = 0; i < e.count; ++i) {
    if (dist >= M - 0.25f * M * AbsNoise(i)) continue;
    const float z1 = static_cast<float>(Noise(i + s1 + 900));
    const float z2 = static_cast<float>(Noise(i + s1 + 600));
    const float p = lo + spread * (z1 + 1.0f + 0.5f * z2 * dist / W);
    const float x = W * 0.5f + dx * p, y = H * 0.5f + dy * p;
    const float q = 0.25f + 1.5f * f * std::min(1.0f - std::fabs(z1), 0.5f);
    const float radius = 0.05f * W * static_cast<float>(AbsNoise(i + s1 + 920)) * S +
                         unit * (z1 * z1) * S;
    const float rim = 50.0f * static_cast<float>(AbsNoise(i + s1 + 520));
    const float dim = 1.0f - static_cast<float>(AbsNoise(s2 + ((i + s1 + 920) % 8)));
    const float noise[3] = {static_cast<float>(AbsNoise(s2 + ((i + s1 + s3 + 7200) % 8))),
                            static_cast<float>(AbsNoise(s2 + ((i + s1 + 3 * s3 + 7400) % 8))),
                            static_cast<float>(AbsNoise(s2 + ((i + s1 + 5 * s3 + 7500) % 8)))};
    uint8_t ch[3];
    for (int32_t k = 0; k < 3; ++k) {
      ch[k] = ChannelByte(static_cast<float>(base[k]) * dim * noise[k] * q * level * gain[k]);
    }
    const PolygonShape shape{
        x, y, radius, e.angle, e.sides, {ch[0], ch[1], ch[2], 255}, e.anamorphic != 0};
    ok &= DrawRoundedPolygon(c, shape, rim);
  }
  return ok;
}
