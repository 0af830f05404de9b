/*
 * Builds a ring profile from three coloured rings of nearly the same radius. The first is laid in
 * overwrite mode, the other two are screened over it slightly further in, and a last blur merges
 * them.
 */
#include "engine/RadialProfile.h"
#include "engine/RoundProfiles.h"

// Red outside, yellow in the middle, blue inside, whatever the element's colour.
void BuildFadedRingProfile(FrameContext& c, float size, const ChannelBrightness& brightness,
                           float q, float s) {
  const float bR = brightness.r, bG = brightness.g, bB = brightness.b;
  const int32_t w = c.width;
  const int16_t narrow = DoubleToShort(static_cast<float>(w / 30) * s);
  ProfileRing(
      c, size,
      {DoubleToShort(bR * q * 170.0f), DoubleToShort(bG * q * 50.0f), DoubleToShort(bB * q * 5.0f)},
      ProfileMode::kOverwrite, narrow);
  ProfileRing(
      c, 0.98f * size,
      {DoubleToShort(bR * q * 50.0f), DoubleToShort(bG * q * 50.0f), DoubleToShort(bB * q * 5.0f)},
      ProfileMode::kScreen, narrow);
  // Twice the width of the other two: at 1920 wide, 128 against 64 before s.
  ProfileRing(
      c, 0.98f * size,
      {DoubleToShort(bR * q * 5.0f), DoubleToShort(bG * q * 10.0f), DoubleToShort(bB * q * 60.0f)},
      ProfileMode::kScreen, DoubleToShort(static_cast<float>(w / 15) * s));
  // Samples from (window + 1.2 * size) * 4 outwards stay unblurred.
  BlurProfile(c, DoubleToShort(static_cast<float>(w / 130) * s), 1.2f * size);
}
