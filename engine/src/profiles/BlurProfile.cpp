#include "ProfileStore.h"
#include "engine/RadialProfile.h"

namespace {

// Box mean over the samples i - w .. i + w - 1 that lie in 0..length - 1, for
// i in 0..len - 1, with a running sum: each step adds the sample entering the
// window and drops the one leaving it. Means come from unblurred values
// (written to scratch first) and are truncated.
template <typename Sample>
void BlurChannel(Sample* channel, Sample* scratch, int32_t w, int32_t len, int32_t length) {
  int64_t sum = 0;
  int32_t lo = 0;      // first sample in the window
  int32_t hi = 0;      // one past the last sample in the window
  for (int32_t i = 0; i < len; ++i) {
    const int32_t wantHi = std::min(i + w, length);
    for (; hi < wantHi; ++hi) sum += channel[hi];
    const int32_t wantLo = std::max(i - w, 0);
    for (; lo < wantLo; ++lo) sum -= channel[lo];
    scratch[i] = static_cast<Sample>(sum / (hi - lo));
  }
  for (int32_t i = 0; i < len; ++i) channel[i] = scratch[i];
}

}  // namespace

void BlurProfile(FrameContext& context, int16_t window, float extent) {
  if (window < 1) return;
  const int32_t length = context.profileLength;
  const int32_t len = std::min(FloatToInt((float(window) + extent) * 4.0f), length);
  for (int channel = 0; channel < 3; ++channel) {
    if (context.bits == 16)
      BlurChannel(profile::Channel16(context, channel), context.profile16Scratch, window, len,
                  length);
    else
      BlurChannel(profile::Channel8(context, channel), context.profileScratch, window, len,
                  length);
  }
}
