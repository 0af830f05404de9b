/*
 * Builds a glow's profile in layers and returns the radius to draw it at. The core goes first; the
 * halo, white glows and optional ring are screened over it, with blurs in between, so earlier
 * layers are softened more often than later ones. The running radius r also sets how far each blur
 * works, so the order of glows, raises and blurs matters.
 */
#include <algorithm>
#include <cmath>

#include "engine/RadialProfile.h"
#include "engine/RoundProfiles.h"

float BuildGlowProfile(FrameContext& c, const FlareElement& e) {
  const float w = static_cast<float>(c.width);
  const float b = c.brightness;
  // Linear up to 1 and squared above, meeting at 1: 0.5 stays 0.5, 1.5 becomes 2.25.
  const float f = b > 1.0f ? b * b : b;
  const float s = c.scale * e.scale;
  const float rG = 0.5f * s * w * f;
  float r = rG;  // the drawn radius: raised to the glows that reach farthest
  const auto raise = [&r](float used) { r = std::max(r, used); };

  // The core, from colour 1 with the gains squared.
  ProfileGlow(c, rG,
              {DoubleToShort(e.colour1.red * c.gainR * c.gainR),
               DoubleToShort(e.colour1.green * c.gainG * c.gainG),
               DoubleToShort(e.colour1.blue * c.gainB * c.gainB)},
              ProfileMode::kOverwrite);
  const int16_t wide = DoubleToShort(w * 0.025f);
  BlurProfile(c, wide, 1.3f * r);
  BlurProfile(c, wide, 1.3f * r);

  // The halo, from colour 2.
  const int16_t hr = DoubleToShort(e.colour2.red * c.gainR * 0.25f);
  const int16_t hg = DoubleToShort(e.colour2.green * c.gainG * 0.25f);
  const int16_t hb = DoubleToShort(e.colour2.blue * c.gainB * 0.25f);
  ProfileGlow(c, 0.3f * s * w, {hr, hg, hb}, ProfileMode::kScreen);
  raise(0.3f * s * w);
  // This glow and the next lie inside the 0.3 one, so r needs no raise for them.
  ProfileGlow(c, 0.2f * s * w, {hr, hg, hb}, ProfileMode::kScreen);
  ProfileGlow(c, 0.1f * s * w, {hr, hg, hb}, ProfileMode::kScreen);
  BlurProfile(c, wide, 1.3f * r);

  // White glows that grow with the brightness, and a small hot core whose
  // radius is in pixels whatever the frame size.
  const float eb = b + 0.04f;
  ProfileGlow(c, 0.25f * eb * s * w, {64, 64, 64}, ProfileMode::kScreen);
  raise(0.25f * eb * s * w);
  ProfileGlow(c, 0.15f * eb * s * w, {64, 64, 64}, ProfileMode::kScreen);
  raise(0.15f * eb * s * w);
  ProfileGlow(c, 0.06f * eb * s * w, {280, 280, 280}, ProfileMode::kScreen);
  raise(0.06f * eb * s * w);
  BlurProfile(c, DoubleToShort(w * 0.005f), 1.3f * r);
  const float core = (b + 0.04f + 1.0f) * 0.05f;
  ProfileGlow(c, core, {280, 280, 280}, ProfileMode::kScreen);
  raise(core);
  // The margin for the blurs' spread is added before the ring, whose radius enters r without one.
  r = r * 1.3f;

  if (e.option) {
    // The floor keeps a ring at angle 0, with radius w * c.scale * 0.001; the sign of the angle is
    // ignored.
    const float ringWidth = std::max(std::fabs(e.angle * 0.04f), 0.01f);
    const float rr = w * c.scale * ringWidth * 0.1f;
    raise(rr);
    ProfileRing(
        c, rr,
        {DoubleToShort(e.brightness * c.gainR * 45.0f),
         DoubleToShort(e.brightness * c.gainG * 6.0f), DoubleToShort(e.brightness * c.gainB)},
        ProfileMode::kScreen, DoubleToShort(static_cast<float>(c.width / 50) * e.softness));
  }
  // Runs last, so it reshapes the finished profile, ring included; 300 leaves it as built.
  if (e.paramC != 300) ProfilePower(c, e.paramC, 300);
  return r;
}
