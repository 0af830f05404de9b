/*
 * Lays three rings of nearly the same radius over each other and blurs them together once.
 */
#include "engine/RadialProfile.h"
#include "engine/RoundProfiles.h"

// Red outside, yellow in the middle, blue inside, whatever the element's colour.
void BuildFadedRingProfile(float size, float bR, float bG, float bB, float q, float s,
                           FrameContext& c) {
  const int32_t w = c.width;
  // The integer division truncates before s is applied: a width of 1000 gives 33.
  const int16_t narrow = ShapeI16(static_cast<float>(w / 30) * s);
  ProfileRing(size, ShapeI16(bR * q * 170.0f), ShapeI16(bG * q * 50.0f), ShapeI16(bB * q * 5.0f),
              0, narrow, c);
  ProfileRing(0.98f * size, ShapeI16(bR * q * 50.0f), ShapeI16(bG * q * 50.0f),
              ShapeI16(bB * q * 5.0f), 1, narrow, c);
  // Twice as wide as the other two, so its blue shows beyond the narrow rings.
  ProfileRing(0.98f * size, ShapeI16(bR * q * 5.0f), ShapeI16(bG * q * 10.0f),
              ShapeI16(bB * q * 60.0f), 1, ShapeI16(static_cast<float>(w / 15) * s), c);
  BlurProfile(ShapeI16(static_cast<float>(w / 130) * s), 1.2f * size, c);
}
