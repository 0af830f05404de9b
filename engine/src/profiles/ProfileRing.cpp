#include <cmath>

#include "ProfileStore.h"
#include "engine/RadialProfile.h"

// A triangular ring peaking at sample n - w and reaching 0 at distance w on
// both sides (w = width, at least 4).
void ProfileRing(FrameContext& context, float radius, ProfileLevels levels, ProfileMode mode,
                 int16_t width) {
  profile::LinearEdgeShape(
      context, radius, 4.0f, levels, mode, width,
      [](float i, float n, float w) { return std::min(std::fabs(i - (n - w)), w); });
}
