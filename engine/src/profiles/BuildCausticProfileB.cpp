#include <algorithm>

#include "engine/RadialProfile.h"
#include "engine/RoundProfiles.h"

// The rotated ellipse's profile: a filled disc with a soft edge and a ring.
void BuildCausticProfileB(double cr, double cg, double cb, float q, float size2, float s,
                          FrameContext& c) {
  const int32_t w = c.width;
  ProfileFilledDisc(size2, DoubleToShort(q * cr * 20), DoubleToShort(q * cg * 20), DoubleToShort(q * cb * 32), c);
  ProfileRampDisc(size2, DoubleToShort(q * cr * 30), DoubleToShort(q * cg * 30), DoubleToShort(q * cb * 43), 1,
                  DoubleToShort(size2 * 0.05f), c);
  const float s3 = std::min(s, 3.0f);
  ProfileRing(size2, DoubleToShort(q * cr * 20), DoubleToShort(q * cg * 16), DoubleToShort(q * cb * 50), 1,
              DoubleToShort(static_cast<float>(w / 30) * s3), c);
  BlurProfile(DoubleToShort(static_cast<float>(w / 130) * s3), 1.2f * size2, c);
}
