#include "ProfileStore.h"
#include "engine/RadialProfile.h"

// A quadratic fall-off from the centre over at least 4 samples. Screen mode at
// 8 bits blends in floating point with the untruncated value instead of the
// screen table.
void ProfileGlow(FrameContext& context, float radius, ProfileLevels levels, ProfileMode mode) {
  radius = std::max(radius, 2.0f);
  float n = std::min(4.0f * radius, float(context.profileLength));
  n = std::max(n, 4.0f);
  if (mode == ProfileMode::kOverwrite) profile::ClearTail(context, FloatToInt(n));
  const float level[3] = {float(levels.r), float(levels.g), float(levels.b)};
  const bool deep = context.bits == 16;
  const float top = profile::ChannelMax(context);
  const float depth = deep ? 256.0f : 1.0f;
  const float k = 1.0f / 255.0f;
  for (int32_t i = 0; float(i) < n; ++i) {
    const float rest = n - float(i) - 1.0f;
    const float q = std::clamp(rest * rest / n, 0.0f, n);
    const float f = q / n;
    for (int channel = 0; channel < 3; ++channel) {
      const float x = std::clamp(level[channel] * depth * f, 0.0f, top);
      if (mode != ProfileMode::kOverwrite && !deep) {
        uint8_t& s = profile::Channel8(context, channel)[i];
        s = static_cast<uint8_t>(FloatToInt(255.0f - (255.0f - float(s)) * (255.0f - x) * k));
      } else {
        profile::Store(context, channel, i, x, mode);
      }
    }
  }
}
