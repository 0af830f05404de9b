/*
 * Layers three shapes in the context's profile: the disc goes first, the ramp and ring are
 * screened over it, and one final blur softens all three together.
 */
#include <algorithm>

#include "engine/RadialProfile.h"
#include "engine/RoundProfiles.h"

// The rotated ellipse's profile: a filled disc with a soft edge and a ring.
void BuildCausticProfileB(FrameContext& c, const ColourFractions& colour, float q, float size2,
                          float s) {
  const double cr = colour.r, cg = colour.g, cb = colour.b;
  const int32_t w = c.width;
  ProfileFilledDisc(
      c, size2,
      {DoubleToShort(q * cr * 20), DoubleToShort(q * cg * 20), DoubleToShort(q * cb * 32)});
  ProfileRampDisc(
      c, size2,
      {DoubleToShort(q * cr * 30), DoubleToShort(q * cg * 30), DoubleToShort(q * cb * 43)},
      ProfileMode::kScreen, DoubleToShort(size2 * 0.05f));
  // The cap limits only the ring and blur widths; size2 is used as given.
  const float s3 = std::min(s, 3.0f);
  ProfileRing(c, size2,
              {DoubleToShort(q * cr * 20), DoubleToShort(q * cg * 16), DoubleToShort(q * cb * 50)},
              ProfileMode::kScreen, DoubleToShort(static_cast<float>(w / 30) * s3));
  // Integer division: 1920 gives 14 before s3, and a frame under 130 wide gives window 0, which
  // skips the blur.
  BlurProfile(c, DoubleToShort(static_cast<float>(w / 130) * s3), 1.2f * size2);
}
