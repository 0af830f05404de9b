#include <algorithm>
#include <cstring>

#include "engine/FrameRender.h"

// The colour over its largest channel, and that channel into alpha; a pixel
// with no colour becomes fully transparent.
bool UnmultiplyOutput(FrameContext& context, const uint8_t* table, bool deep) {
  if (context.pixels == nullptr) return deep || table != nullptr;
  if (deep) {
    const int64_t stride = context.rowBytes & ~int64_t{7};
    uint8_t* const pixels = context.pixels;
    const int32_t width = context.width, height = context.height;
    for (int32_t y = 0; y < height; ++y) {
      uint8_t* row = pixels + y * stride;
      for (int32_t x = 0; x < width; ++x) {
        uint16_t p[4];
        std::memcpy(p, row + int64_t{x} * 8, 8);
        const uint32_t m = std::max({p[1], p[2], p[3]});
        p[0] = static_cast<uint16_t>((uint32_t{p[0]} * m) >> 15);
        // (c << 15) div m in double precision: a quotient of integers below
        // 2^31 and 2^16 that is not whole lies at least 1/m from the next
        // integer, far more than the rounding error, so the floor is exact.
        const double dm = m;
        for (int c = 1; c < 4; ++c)
          p[c] = m ? static_cast<uint16_t>(double(uint32_t{p[c]} << 15) / dm) : 0;
        std::memcpy(row + int64_t{x} * 8, p, 8);
      }
    }
    return true;
  }
  if (table == nullptr) return false;
  // Locals, so the byte stores cannot make the compiler reload the context.
  uint8_t* const pixels = context.pixels;
  const int64_t rowBytes = context.rowBytes;
  const int32_t width = context.width, height = context.height;
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* p = pixels + y * rowBytes;
    for (int32_t x = 0; x < width; ++x, p += 4) {
      const uint32_t m = std::max({p[1], p[2], p[3]});
      p[0] = static_cast<uint8_t>((p[0] * m) >> 8);
      p[1] = table[256 * m + p[1]];
      p[2] = table[256 * m + p[2]];
      p[3] = table[256 * m + p[3]];
    }
  }
  return true;
}
