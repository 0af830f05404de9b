#include <cmath>

#include "ProfileStore.h"
#include "engine/RadialProfile.h"

// A triangular ring peaking at sample n - w and reaching 0 at distance w on
// both sides (w = width, at least 4).
void ProfileRing(float radius, int16_t r, int16_t g, int16_t b, uint8_t mode, int16_t width,
                 FrameContext& context) {
  radius = std::max(radius, 4.0f);
  const float n = std::min(4.0f * radius, float(context.profileLength));
  const float w = float(std::max<int16_t>(width, 4));
  const float top = profile::ChannelMax(context);
  const float slope = (context.bits == 16 ? 65536.0f : 256.0f) / w;
  if (mode == 0) profile::ClearTail(context, FloatToInt(n));
  const float level[3] = {float(r), float(g), float(b)};
  for (int32_t i = 0; float(i) < n; ++i) {
    const float distance = std::min(std::fabs(float(i) - (n - w)), w);
    const float v = std::clamp(top - slope * distance, 0.0f, top);
    profile::StoreLevels(context, i, level, v, mode);
  }
}
