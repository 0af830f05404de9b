#include "ProfileStore.h"
#include "engine/RadialProfile.h"

// A solid disc with a linear edge of `edge` samples (at least 4).
void ProfileRampDisc(float radius, int16_t r, int16_t g, int16_t b, uint8_t mode, int16_t edge,
                     FrameContext& context) {
  radius = std::max(radius, 2.0f);
  const float n = std::min(4.0f * radius, float(context.profileLength));
  const float e = float(std::max<int16_t>(edge, 4));
  const float top = profile::ChannelMax(context);
  const float slope = (context.bits == 16 ? 65536.0f : 256.0f) / e;
  if (mode == 0) profile::ClearTail(context, FloatToInt(n));
  const float level[3] = {float(r), float(g), float(b)};
  for (int32_t i = 0; float(i) < n; ++i) {
    const float v = std::clamp(top - slope * std::max(0.0f, float(i) - (n - e)), 0.0f, top);
    profile::StoreLevels(context, i, level, v, mode);
  }
}
