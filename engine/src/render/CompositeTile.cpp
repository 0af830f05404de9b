/*
 * Screens a sub-frame's tile over its clip rectangle in the output, the tile's first pixel landing
 * at clipLeft, clipTop. Output pixels have four channels, and channel 0 keeps its value.
 */
#include <cstring>

#include "engine/FrameRender.h"
#include "engine/Maths.h"

void CompositeTile(uint8_t* outputPixels, int32_t outputRowBytes, const FrameContext& sub) {
  const bool cpuTile = sub.bytesPerPixel == 3 || sub.bytesPerPixel == 6;
  // Three-channel tiles start with red; four-channel ones have another channel before it, which is
  // skipped.
  const int first = cpuTile ? 0 : 1;  // the tile's red channel
  const int32_t rows = sub.clipBottom - sub.clipTop;
  const int32_t width = sub.clipRight - sub.clipLeft;
  for (int32_t r = 0; r < rows; ++r) {
    uint8_t* out = outputPixels + int64_t{sub.clipTop + r} * outputRowBytes;
    const uint8_t* tile = sub.pixels + int64_t{r} * sub.rowBytes;
    for (int32_t p = 0; p < width; ++p) {
      const uint8_t* t = tile + int64_t{p} * sub.bytesPerPixel;
      if (sub.bits == 16) {
        uint8_t* o = out + int64_t{sub.clipLeft + p} * 8;
        uint16_t px[4], tv[4];
        std::memcpy(px, o, 8);
        std::memcpy(tv, t, size_t(sub.bytesPerPixel));
        for (int c = 0; c < 3; ++c)
          px[1 + c] = cpuTile ? Screen16(px[1 + c], tv[first + c]) : Screen16Host(px[1 + c], tv[first + c]);
        std::memcpy(o, px, 8);
      } else {
        uint8_t* o = out + int64_t{sub.clipLeft + p} * 4;
        // The table is indexed by output value plus 256 times tile value, so a row belongs to one
        // tile level.
        for (int c = 0; c < 3; ++c) o[1 + c] = sub.screenTable[o[1 + c] + 256 * t[first + c]];
      }
    }
  }
}
