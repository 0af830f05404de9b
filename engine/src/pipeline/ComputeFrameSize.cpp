#include <algorithm>

#include "engine/FrameSetup.h"

namespace {

// The layer size through one downsample factor: trunc(size x num / den) when
// the factor reduces, else the size itself.
int64_t Downsampled(int32_t size, HostRational factor) {
  if (int64_t{factor.den} > factor.num) return int64_t{size} * factor.num / int64_t{factor.den};
  return size;
}

int16_t Clamped(int64_t size, int32_t limit) {
  return static_cast<int16_t>(std::clamp<int64_t>(std::min<int64_t>(size, limit), 0, INT16_MAX));
}

}  // namespace

// The renderers, the range rule and the unmultiply address W x H pixels of the
// output, so the frame never exceeds the output image.
FrameSize ComputeFrameSize(const HostInData* in, const HostWorld* output) {
  int64_t w = Downsampled(in->width, in->downsampleX);
  int64_t h = Downsampled(in->height, in->downsampleY);
  if (in->applId[0] == 'K' && in->applId[1] == 'e' && in->applId[2] == 'y' &&
      in->applId[3] == 'G') {
    w = output->width;
    h = output->height;
  }
  return FrameSize{Clamped(w, output->width), Clamped(h, output->height)};
}
