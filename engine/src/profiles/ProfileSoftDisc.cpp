/*
 * Fills four samples per unit of radius, each the levels times a fall-off factor that StoreLevels
 * scales to the live depth.
 */
#include "ProfileStore.h"
#include "engine/RadialProfile.h"

// A solid disc whose last 7 samples fall linearly to the edge.
void ProfileSoftDisc(FrameContext& context, float radius, ProfileLevels levels, ProfileMode mode) {
  radius = std::max(radius, 2.0f);
  const int32_t n = std::min(FloatToInt(4.0f * radius), context.profileLength);
  if (mode == ProfileMode::kOverwrite) profile::ClearTail(context, n);
  const float level[3] = {float(levels.r), float(levels.g), float(levels.b)};
  const bool deep = context.bits == 16;
  for (int32_t i = 0; i < n; ++i) {
    // With n = 40, t is 0 up to i = 32 and 7 at i = 39, so the 8-bit factor drops from 255 to 31.
    const int32_t t = std::clamp(i - (n - 8), 0, 8);
    const int32_t v = deep ? std::max(0, 65535 - 8192 * t) : std::max(0, 255 - 32 * t);
    profile::StoreLevels(context, i, level, float(v), mode);
  }
}
