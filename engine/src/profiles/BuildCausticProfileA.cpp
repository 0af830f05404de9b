#include "engine/RadialProfile.h"
#include "engine/RoundProfiles.h"

// The mesh's profile: fixed radii of 70 and 120 pixels, brighter the farther
// the element lies from the frame centre (black at the centre).
void BuildCausticProfileA(FrameContext& c, const ColourFractions& colour, float dr, float s) {
  const double cr = colour.r, cg = colour.g, cb = colour.b;
  const int32_t w = c.width;
  ProfileFilledDisc(
      c, 70.0f,
      {DoubleToShort(cr * dr * 249), DoubleToShort(cg * dr * 132), DoubleToShort(cb * dr * 40)});
  ProfileRampDisc(
      c, 120.0f,
      {DoubleToShort(cr * dr * 50), DoubleToShort(cg * dr * 44), DoubleToShort(cb * dr * 144)},
      ProfileMode::kScreen, 250);
  const int16_t window = DoubleToShort(static_cast<float>(w / 20) * s);
  const float extent = static_cast<float>(w / 2) * s;
  BlurProfile(c, window, extent);
  BlurProfile(c, window, extent);
}
