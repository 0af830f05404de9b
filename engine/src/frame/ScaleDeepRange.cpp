#include <cstring>

#include "engine/FrameSetup.h"

namespace {

// Applies f to red, green and blue of width x height 16-bit ARGB pixels.
template <typename F>
void ForColourChannels(uint8_t* pixels, int32_t rowBytes, int32_t width, int32_t height, F f) {
  if (pixels == nullptr) return;
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* row = pixels + int64_t{y} * rowBytes;
    for (int32_t x = 0; x < width; ++x) {
      uint16_t c[4];
      std::memcpy(c, row + int64_t{x} * 8, 8);
      c[1] = f(c[1]);
      c[2] = f(c[2]);
      c[3] = f(c[3]);
      std::memcpy(row + int64_t{x} * 8, c, 8);
    }
  }
}

}  // namespace

// Host range 0..32768 to 0..65535. A value above 32768, which the host never
// delivers, saturates.
void ScaleDeepRangeUp(uint8_t* pixels, int32_t rowBytes, int32_t width, int32_t height) {
  ForColourChannels(pixels, rowBytes, width, height, [](uint16_t v) {
    const uint32_t up = (uint32_t{v} * 65535u) / 32768u;
    return static_cast<uint16_t>(up > 65535u ? 65535u : up);
  });
}

void ScaleDeepRangeDown(uint8_t* pixels, int32_t rowBytes, int32_t width, int32_t height) {
  ForColourChannels(pixels, rowBytes, width, height, [](uint16_t v) {
    return static_cast<uint16_t>((uint32_t{v} << 15) / 65535u);
  });
}
