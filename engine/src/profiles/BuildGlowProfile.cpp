#include <algorithm>
#include <cmath>

#include "engine/RadialProfile.h"
#include "engine/RoundProfiles.h"

float BuildGlowProfile(const FlareElement& e, FrameContext& c) {
  const float w = static_cast<float>(c.width);
  const float b = c.brightness;
  const float f = b > 1.0f ? b * b : b;
  const float s = c.scale * e.scale;
  const float rG = 0.5f * s * w * f;
  float r = rG;  // the drawn radius: raised to the glows that reach farthest
  const auto raise = [&r](float used) { r = std::max(r, used); };

  // The core, from colour 1 with the gains squared.
  ProfileGlow(rG, DoubleToShort(e.colour1.red * c.gainR * c.gainR),
              DoubleToShort(e.colour1.green * c.gainG * c.gainG),
              DoubleToShort(e.colour1.blue * c.gainB * c.gainB), 0, c);
  const int16_t wide = DoubleToShort(w * 0.025f);
  BlurProfile(wide, 1.3f * r, c);
  BlurProfile(wide, 1.3f * r, c);

  // The halo, from colour 2.
  const int16_t hr = DoubleToShort(e.colour2.red * c.gainR * 0.25f);
  const int16_t hg = DoubleToShort(e.colour2.green * c.gainG * 0.25f);
  const int16_t hb = DoubleToShort(e.colour2.blue * c.gainB * 0.25f);
  ProfileGlow(0.3f * s * w, hr, hg, hb, 1, c);
  raise(0.3f * s * w);
  ProfileGlow(0.2f * s * w, hr, hg, hb, 1, c);
  ProfileGlow(0.1f * s * w, hr, hg, hb, 1, c);
  BlurProfile(wide, 1.3f * r, c);

  // White glows that grow with the brightness, and a small hot core whose
  // radius is in pixels whatever the frame size.
  const float eb = b + 0.04f;
  ProfileGlow(0.25f * eb * s * w, 64, 64, 64, 1, c);
  raise(0.25f * eb * s * w);
  ProfileGlow(0.15f * eb * s * w, 64, 64, 64, 1, c);
  raise(0.15f * eb * s * w);
  ProfileGlow(0.06f * eb * s * w, 280, 280, 280, 1, c);
  raise(0.06f * eb * s * w);
  BlurProfile(DoubleToShort(w * 0.005f), 1.3f * r, c);
  const float core = (b + 0.04f + 1.0f) * 0.05f;
  ProfileGlow(core, 280, 280, 280, 1, c);
  raise(core);
  r = r * 1.3f;

  if (e.option) {
    const float ringWidth = std::max(std::fabs(e.angle * 0.04f), 0.01f);
    const float rr = w * c.scale * ringWidth * 0.1f;
    raise(rr);
    ProfileRing(rr, DoubleToShort(e.brightness * c.gainR * 45.0f),
                DoubleToShort(e.brightness * c.gainG * 6.0f), DoubleToShort(e.brightness * c.gainB), 1,
                DoubleToShort(static_cast<float>(c.width / 50) * e.softness), c);
  }
  if (e.paramC != 300) ProfilePower(e.paramC, 300, c);
  return r;
}
