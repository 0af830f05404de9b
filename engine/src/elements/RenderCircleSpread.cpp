// CircleSpread (type 4): what its fields mean, and their defaults.
//   field     meaning                                                      default
//   angle     not read                                                     15
//   softness  spread along the axis, +-0.1 x softness around axisPosition  10
//   count     discs (GPU path: each disc's cache key has its index here)   20
//   sides     not read                                                     5
//   paramA    seed of place, size and edge                                 200
//   paramB    seed of brightness and colour                                589
//   paramC    spread of the per-channel colour                             300
//   option    not read                                                     off
//   colour1   colour                                                       100,255,122
//   colour2   not read                                                     255,255,255
//   Other defaults: brightness 1, scale 0.25, axisPosition 0.
#include <algorithm>
#include <cmath>

#include "engine/Maths.h"
#include "engine/ProfileMemo.h"
#include "engine/ProfileUpload.h"
#include "engine/RadialProfile.h"
#include "engine/Renderers.h"
#include "engine/RoundDrawing.h"
#include "engine/RoundProfiles.h"
#include "glbridge/glbridge.h"

namespace {

int16_t DiscLevel(double k1Noise, int32_t kc, uint8_t colour, float b, float gain) {
  const double level = (1.0 - k1Noise) * AbsNoise(kc) * colour * b * gain;
  return DoubleToShort(std::min(level, 255.0));
}

}  // namespace

// A spray of discs along the flare axis, each placed, sized and coloured by
// noise keyed by its index and the element's paramA, paramB and paramC.
bool RenderCircleSpread(FrameContext& context, const FlareElement& element) {
  if (context.profileLength <= 0) return true;  // no room for a profile
  const int32_t discs = element.count;
  // The cache key of each disc is the element with the disc's index as count.
  FlareElement key = element;
  const float w = static_cast<float>(context.width), h = static_cast<float>(context.height);
  const float hw = w * 0.5f, hh = h * 0.5f;
  const float s = context.scale * element.scale;
  const double big = std::max(w, h);
  const float lo = element.axisPosition - element.softness * 0.1f;
  const float span = (element.axisPosition + element.softness * 0.1f) - lo;
  const float lx = hw - context.lightX, ly = hh - context.lightY;
  const float dl = std::sqrt(lx * lx + ly * ly);
  const float bR = element.brightness * context.gainR;
  const float bG = element.brightness * context.gainG;
  const float bB = element.brightness * context.gainB;
  const float b = context.brightness;
  const int32_t A = element.paramA, B = element.paramB, C = element.paramC;
  const int32_t wi = context.width;
  const bool wide = element.anamorphic != 0;

  bool ok = true;
  for (int32_t i = 0; i < discs; ++i) {
    if (!(big + (0.75 * big - big) * AbsNoise(i) > dl)) continue;  // too far from the centre
    double place = Noise(A + i + 900);
    const double drift = Noise(A + i + 600);
    const double a = (drift * (dl / w) * 0.5 + place + 1) * span + lo;
    const float px = static_cast<float>(hw + lx * a);
    const float py = static_cast<float>(hh + ly * a);
    place = std::fabs(place);
    const float r = static_cast<float>(AbsNoise(A + i + 920) * w * s * 0.029999999329447746 +
                                       (3 * wi / 100) * place * place * s);
    const double edge = AbsNoise(A + i + 520) * (10 * wi / 100) * place * place + 8;

    key.count = static_cast<int16_t>(i);
    const ElementRow row = LookUpElementRow(context, key, true);
    if (!row.hit) {
      RunProfileBuild([&] {
        const double k1 = AbsNoise(B + (A + i + 920) % 8);
        ProfileRampDisc(
            context, r,
            {DiscLevel(k1, B + (A + C + i + 7200) % 8, element.colour1.red, b, bR),
             DiscLevel(k1, B + (A + 3 * C + i + 7400) % 8, element.colour1.green, b, bG),
             DiscLevel(k1, B + (A + 5 * C + i + 7500) % 8, element.colour1.blue, b, bB)},
            ProfileMode::kOverwrite, DoubleToShort(edge));
        return 0.0f;
      });
    }
    const bool drawn = wide ? DrawDiscWide(context, {px, py, r}, row)
                            : DrawDisc(context, {px, py, r}, row);
    // A failed disc fails the element, so that the pass is repeated.
    ok = ok && drawn;
  }
  return ok;
}
