#include <cstring>

#include "engine/FrameRender.h"
#include "engine/Maths.h"

namespace {

// The walk over the clip rectangle, with everything it needs in locals so the
// byte stores into the output cannot make the compiler reload the context.
struct Composite {
  uint8_t* output;
  int64_t outputRowBytes;
  const uint8_t* tile;
  int64_t tileRowBytes;
  int32_t tileBytes;  // per tile pixel
  int32_t left, top, rows, width;
};

// 8 bits: output channel := ScreenTable[output + 256 x tile], red at tile
// channel `first`.
void Screen8(const Composite& c, const uint8_t* table, int first) {
  for (int32_t r = 0; r < c.rows; ++r) {
    uint8_t* o = c.output + (c.top + r) * c.outputRowBytes + int64_t{c.left} * 4;
    const uint8_t* t = c.tile + r * c.tileRowBytes + first;
    for (int32_t p = 0; p < c.width; ++p, o += 4, t += c.tileBytes) {
      o[1] = table[o[1] + 256 * t[0]];
      o[2] = table[o[2] + 256 * t[1]];
      o[3] = table[o[3] + 256 * t[2]];
    }
  }
}

// 16 bits: Screen16 in 0..65535 (CPU tiles) or the host-range screen (GPU tiles).
template <uint16_t (*Screen)(uint16_t, uint16_t), int kTileBytes>
void ScreenDeep(const Composite& c, int first) {
  for (int32_t r = 0; r < c.rows; ++r) {
    uint8_t* o = c.output + (c.top + r) * c.outputRowBytes + int64_t{c.left} * 8;
    const uint8_t* t = c.tile + r * c.tileRowBytes;
    for (int32_t p = 0; p < c.width; ++p, o += 8, t += kTileBytes) {
      uint16_t px[4], tv[4];
      std::memcpy(px, o, 8);
      std::memcpy(tv, t, kTileBytes);
      px[1] = Screen(px[1], tv[first]);
      px[2] = Screen(px[2], tv[first + 1]);
      px[3] = Screen(px[3], tv[first + 2]);
      std::memcpy(o, px, 8);
    }
  }
}

}  // namespace

void CompositeTile(uint8_t* outputPixels, int32_t outputRowBytes, const FrameContext& sub) {
  const bool cpuTile = sub.bytesPerPixel == 3 || sub.bytesPerPixel == 6;
  const Composite c{outputPixels, outputRowBytes, sub.pixels, sub.rowBytes, sub.bytesPerPixel,
                    sub.clipLeft, sub.clipTop, sub.clipBottom - sub.clipTop,
                    sub.clipRight - sub.clipLeft};
  const int first = cpuTile ? 0 : 1;  // the tile's red channel
  if (sub.bits != 16)
    Screen8(c, sub.screenTable, first);
  else if (cpuTile)
    ScreenDeep<Screen16, 6>(c, first);
  else
    ScreenDeep<Screen16Host, 8>(c, first);
}
