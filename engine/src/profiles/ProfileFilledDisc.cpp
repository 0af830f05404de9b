#include "ProfileStore.h"
#include "engine/RadialProfile.h"

// A soft disc whose inside rises quadratically from a dark centre to the full
// level where the soft edge begins. The inner part never stores 0, and it
// always covers at least 4 samples (the block's margin holds them).
void ProfileFilledDisc(FrameContext& context, float radius, ProfileLevels levels) {
  radius = std::max(radius, 2.0f);
  const float m = std::max(std::min(4.0f * radius - 8.0f, float(context.profileLength)), 4.0f);
  ProfileSoftDisc(context, radius, levels, ProfileMode::kOverwrite);
  const float level[3] = {float(levels.r), float(levels.g), float(levels.b)};
  const float top = profile::ChannelMax(context);
  const float depth = context.bits == 16 ? 256.0f : 1.0f;
  for (int32_t i = 0; float(i) < m; ++i) {
    const float next = float(i + 1);
    const float q = std::clamp(next * next / m, 0.0f, m);
    const float f = q / m;
    for (int channel = 0; channel < 3; ++channel) {
      float value = level[channel] * depth * f;
      if (value <= 0.0f) value = 1.0f;
      if (value > top) value = top;
      profile::Store(context, channel, i, value, ProfileMode::kOverwrite);
    }
  }
}
