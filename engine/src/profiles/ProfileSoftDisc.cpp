#include "ProfileStore.h"
#include "engine/RadialProfile.h"

// A solid disc whose last 7 samples fall linearly to the edge.
void ProfileSoftDisc(float radius, int16_t r, int16_t g, int16_t b, uint8_t mode,
                     FrameContext& context) {
  radius = std::max(radius, 2.0f);
  const int32_t n = std::min(FloatToInt(4.0f * radius), context.profileLength);
  if (mode == 0) profile::ClearTail(context, n);
  const float level[3] = {float(r), float(g), float(b)};
  const bool deep = context.bits == 16;
  for (int32_t i = 0; i < n; ++i) {
    const int32_t t = std::clamp(i - (n - 8), 0, 8);
    const int32_t v = deep ? std::max(0, 65535 - 8192 * t) : std::max(0, 255 - 32 * t);
    profile::StoreLevels(context, i, level, float(v), mode);
  }
}
