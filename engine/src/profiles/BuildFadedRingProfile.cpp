#include "engine/RadialProfile.h"
#include "engine/RoundProfiles.h"

// Red outside, yellow in the middle, blue inside, whatever the element's colour.
void BuildFadedRingProfile(float size, float bR, float bG, float bB, float q, float s,
                           FrameContext& c) {
  const int32_t w = c.width;
  const int16_t narrow = DoubleToShort(static_cast<float>(w / 30) * s);
  ProfileRing(size, DoubleToShort(bR * q * 170.0f), DoubleToShort(bG * q * 50.0f), DoubleToShort(bB * q * 5.0f),
              0, narrow, c);
  ProfileRing(0.98f * size, DoubleToShort(bR * q * 50.0f), DoubleToShort(bG * q * 50.0f),
              DoubleToShort(bB * q * 5.0f), 1, narrow, c);
  ProfileRing(0.98f * size, DoubleToShort(bR * q * 5.0f), DoubleToShort(bG * q * 10.0f),
              DoubleToShort(bB * q * 60.0f), 1, DoubleToShort(static_cast<float>(w / 15) * s), c);
  BlurProfile(DoubleToShort(static_cast<float>(w / 130) * s), 1.2f * size, c);
}
