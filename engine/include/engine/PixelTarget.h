// The CPU drawing target: the frame context's pixels seen as screen-combinable
// red, green and blue channels. Output images are alpha first (4 or 8 bytes a
// pixel); motion-blur tiles on the CPU path are red, green, blue (3 or 6).
// Alpha is never written.
#pragma once

#include <cstdint>

#include "engine/Maths.h"
#include "records/BridgeTypes.h"

struct PixelTarget {
  uint8_t* pixels;  // the pixel at (clipLeft, clipTop)
  int32_t rowBytes;
  int32_t bytesPerPixel;
  int32_t redOffset;  // byte offset of red in a pixel
  bool deep;          // 16 bits per channel
  int32_t clipLeft, clipTop, clipRight, clipBottom;  // right and bottom exclusive
  const uint8_t* screenTable;

  static PixelTarget From(const FrameContext& c) {
    PixelTarget t{};
    t.pixels = c.pixels;
    t.rowBytes = c.rowBytes;
    t.bytesPerPixel = c.bytesPerPixel;
    t.deep = c.bits == 16;
    t.redOffset = (c.bytesPerPixel == 4) ? 1 : (c.bytesPerPixel == 8) ? 2 : 0;
    t.clipLeft = c.clipLeft;
    t.clipTop = c.clipTop;
    t.clipRight = c.clipRight;
    t.clipBottom = c.clipBottom;
    t.screenTable = c.screenTable;
    return t;
  }

  bool Contains(int32_t x, int32_t y) const {
    return x >= clipLeft && x < clipRight && y >= clipTop && y < clipBottom;
  }

  // Red channel of frame pixel (x, y); the caller has clipped.
  uint8_t* Red(int32_t x, int32_t y) const {
    return pixels + static_cast<intptr_t>(y - clipTop) * rowBytes +
           static_cast<intptr_t>(x - clipLeft) * bytesPerPixel + redOffset;
  }

  // Screen-combines 8-bit levels into the pixel whose red channel is at p.
  void Screen8(uint8_t* p, uint8_t r, uint8_t g, uint8_t b) const {
    p[0] = screenTable[p[0] * 256 + r];
    p[1] = screenTable[p[1] * 256 + g];
    p[2] = screenTable[p[2] * 256 + b];
  }

  // Screen-combines 16-bit levels (0..65535) into the pixel whose red channel is at p.
  static void ScreenDeep(uint8_t* p, uint16_t r, uint16_t g, uint16_t b) {
    uint16_t* q = reinterpret_cast<uint16_t*>(p);
    q[0] = Screen16(q[0], r);
    q[1] = Screen16(q[1], g);
    q[2] = Screen16(q[2], b);
  }
};
