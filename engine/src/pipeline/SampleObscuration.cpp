/*
 * Averages the obscuration layer's pixels in a box around the light, so that the caller can tint
 * or dim the flare by what lies there. Both samples start as opaque white and the type as 0, and
 * the early ways out leave them so. The layer stays checked out just for the averaging, and its
 * own depth flag decides which of the two samples receives the mean.
 */
#include <algorithm>
#include <cstring>

#include "HostParams.h"
#include "engine/FrameSetup.h"
#include "engine/Maths.h"
#include "engine/ParamRoles.h"

namespace {

// trunc(v) clamped to 0..size - 1.
int32_t BoxEnd(float v, int32_t size) { return std::clamp(FloatToInt(v), 0, size - 1); }

}  // namespace

void SampleObscuration(HostInData* in, HostOutData*, HostParam* params[], HostWorld*, float x,
                       float y, HostPixel8* sample8, HostPixel16* sample16, int* type) {
  *sample8 = HostPixel8{255, 255, 255, 255};
  *sample16 = HostPixel16{32768, 32768, 32768, 32768};
  *type = 0;
  const int32_t index = RoleIndex(kRoleObscurationLayer);
  if (index < 0) return;
  // Slider 3 gives r = 2: at x = 10.4 the columns run 8..12, five of them. A missing parameter
  // counts as 1, a single pixel.
  const HostParam* size = frame::ParamOf(params, kRoleSourceSize);
  // The box's half size; a slider value from damaged data cannot wrap it.
  const auto r = static_cast<int32_t>(
      std::clamp<int64_t>(int64_t{size ? size->u.slider.value : 1} - 1, -1, 1 << 24));

  HostParam layer{};
  if (frame::Checkout(in, index, in->currentTime, &layer) != kHostErrNone) return;
  const HostWorld& w = layer.u.layer.world;
  if (frame::HasPixels(w)) {
    const HostParam* popup = frame::ParamOf(params, kRoleObscurationType);
    *type = popup ? popup->u.popup.value : 0;
    // A box of the source size around (x, y), ends included; a source size
    // of 0 gives an empty box and leaves the full sample.
    const int32_t top = BoxEnd(y - float(r), w.height);
    const int32_t bottom = BoxEnd(y + float(r), w.height);
    const int32_t left = BoxEnd(x - float(r), w.width);
    const int32_t right = BoxEnd(x + float(r), w.width);
    // Clamping pulls a light beyond the layer onto its border: with y = -50 and r = 2 both ends
    // become row 0.
    if (top <= bottom && left <= right) {
      const bool deep = (w.flags & kWorldFlagDeep) != 0;
      uint64_t sum[4] = {0, 0, 0, 0};
      for (int32_t row = top; row <= bottom; ++row) {
        const uint8_t* p = w.data + int64_t{row} * w.rowBytes;
        for (int32_t col = left; col <= right; ++col) {
          if (deep) {
            uint16_t v[4];
            std::memcpy(v, p + int64_t{col} * 8, 8);
            for (int c = 0; c < 4; ++c) sum[c] += v[c];
          } else {
            for (int c = 0; c < 4; ++c) sum[c] += p[int64_t{col} * 4 + c];
          }
        }
      }
      // At least 1, since neither range is empty here.
      const uint64_t count = uint64_t(bottom - top + 1) * uint64_t(right - left + 1);
      if (deep) {
        *sample16 = HostPixel16{uint16_t(sum[0] / count), uint16_t(sum[1] / count),
                                uint16_t(sum[2] / count), uint16_t(sum[3] / count)};
      } else {
        *sample8 = HostPixel8{uint8_t(sum[0] / count), uint8_t(sum[1] / count),
                              uint8_t(sum[2] / count), uint8_t(sum[3] / count)};
      }
    }
  }
  // Also reached when the layer has no pixels, so a successful checkout is paired with this
  // checkin.
  frame::Checkin(in, &layer);
}
