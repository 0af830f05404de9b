#include "engine/RadialProfile.h"
#include "engine/RoundProfiles.h"

// The mesh's profile: fixed radii of 70 and 120 pixels, brighter the farther
// the element lies from the frame centre (black at the centre).
void BuildCausticProfileA(double cr, double cg, double cb, float dr, float s, FrameContext& c) {
  const int32_t w = c.width;
  ProfileFilledDisc(70.0f, DoubleToShort(cr * dr * 249), DoubleToShort(cg * dr * 132),
                    DoubleToShort(cb * dr * 40), c);
  ProfileRampDisc(120.0f, DoubleToShort(cr * dr * 50), DoubleToShort(cg * dr * 44), DoubleToShort(cb * dr * 144),
                  1, 250, c);
  const int16_t window = DoubleToShort(static_cast<float>(w / 20) * s);
  const float extent = static_cast<float>(w / 2) * s;
  BlurProfile(window, extent, c);
  BlurProfile(window, extent, c);
}
