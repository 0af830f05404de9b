#include <cstring>

#include "engine/FrameSetup.h"

namespace {

// Eight 16-bit values: two ARGB pixels. Written with the compiler's vector
// types so one row is a few vector operations per pair of pixels.
using Lanes = uint16_t __attribute__((vector_size(16)));

// Lanes of red, green and blue (alpha is the first of each four).
constexpr Lanes kColour = {0, 0xFFFF, 0xFFFF, 0xFFFF, 0, 0xFFFF, 0xFFFF, 0xFFFF};

// (v x 65535) div 32768 = 2v - 1 for 0 < v <= 32768 (v x 65535 = 2^16 v - v);
// 0 stays 0, and a value above 32768, which the host never delivers, saturates.
inline uint16_t Up(uint16_t v) {
  return v >= 32768 ? 65535 : static_cast<uint16_t>(2 * v - (v != 0));
}
inline Lanes Up(Lanes v) {
  // A vector comparison gives all ones where it holds.
  const Lanes high = reinterpret_cast<Lanes>(v >= 32768);
  const Lanes zero = reinterpret_cast<Lanes>(v == 0);
  return ((v + v) - 1 + (zero & 1)) | high;
}

// (v << 15) div 65535 = floor(v / 2 + v / 131070), and v / 131070 < 1/2 below
// 65535: v >> 1, and 32768 for 65535.
inline uint16_t Down(uint16_t v) { return static_cast<uint16_t>((v >> 1) + (v == 65535)); }
inline Lanes Down(Lanes v) {
  const Lanes full = reinterpret_cast<Lanes>(v == 65535);
  return (v >> 1) + (full & 1);
}

// Applies f to red, green and blue of width x height 16-bit ARGB pixels; alpha
// is left alone. Rows are read and written through memcpy, so any alignment
// of the host's image is fine.
template <typename F>
void ForColourChannels(uint8_t* pixels, int32_t rowBytes, int32_t width, int32_t height, F f) {
  if (pixels == nullptr || width <= 0 || height <= 0) return;
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* p = pixels + int64_t{y} * rowBytes;
    int32_t x = 0;
    for (; x + 2 <= width; x += 2, p += 16) {
      Lanes v;
      std::memcpy(&v, p, 16);
      v = (f(v) & kColour) | (v & ~kColour);
      std::memcpy(p, &v, 16);
    }
    if (x < width) {
      uint16_t c[4];
      std::memcpy(c, p, 8);
      for (int i = 1; i < 4; ++i) c[i] = f(c[i]);
      std::memcpy(p, c, 8);
    }
  }
}

}  // namespace

void ScaleDeepRangeUp(uint8_t* pixels, int32_t rowBytes, int32_t width, int32_t height) {
  ForColourChannels(pixels, rowBytes, width, height, [](auto v) { return Up(v); });
}

void ScaleDeepRangeDown(uint8_t* pixels, int32_t rowBytes, int32_t width, int32_t height) {
  ForColourChannels(pixels, rowBytes, width, height, [](auto v) { return Down(v); });
}
