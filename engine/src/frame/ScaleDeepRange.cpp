#include <cstring>
#include <vector>

#include "engine/FrameSetup.h"

namespace {

// Applies f to red, green and blue of width x height 16-bit ARGB pixels, in
// place when the rows are 16-bit aligned (as host images are), otherwise
// through a row buffer.
template <typename F>
void ForColourChannels(uint8_t* pixels, int32_t rowBytes, int32_t width, int32_t height, F f) {
  if (pixels == nullptr || width <= 0 || height <= 0) return;
  const size_t values = size_t(width) * 4;
  const bool aligned = reinterpret_cast<uintptr_t>(pixels) % 2 == 0 && rowBytes % 2 == 0;
  std::vector<uint16_t> buffer(aligned ? 0 : values);
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* p = pixels + int64_t{y} * rowBytes;
    uint16_t* v = aligned ? reinterpret_cast<uint16_t*>(p) : buffer.data();
    if (!aligned) std::memcpy(v, p, values * 2);
    for (size_t i = 0; i < values; i += 4) {
      v[i + 1] = f(v[i + 1]);
      v[i + 2] = f(v[i + 2]);
      v[i + 3] = f(v[i + 3]);
    }
    if (!aligned) std::memcpy(p, v, values * 2);
  }
}

}  // namespace

// Host range 0..32768 to 0..65535: (v x 65535) div 32768. A value above 32768,
// which the host never delivers, saturates.
void ScaleDeepRangeUp(uint8_t* pixels, int32_t rowBytes, int32_t width, int32_t height) {
  ForColourChannels(pixels, rowBytes, width, height, [](uint16_t v) {
    const uint32_t up = (uint32_t{v} * 65535u) >> 15;
    return static_cast<uint16_t>(up > 65535u ? 65535u : up);
  });
}

// (v << 15) div 65535, computed as (x + (x >> 16) + 1) >> 16 with x = v << 15,
// which equals the division for every 16-bit v.
void ScaleDeepRangeDown(uint8_t* pixels, int32_t rowBytes, int32_t width, int32_t height) {
  ForColourChannels(pixels, rowBytes, width, height, [](uint16_t v) {
    const uint32_t x = uint32_t{v} << 15;
    return static_cast<uint16_t>((x + (x >> 16) + 1) >> 16);
  });
}
