#include <algorithm>

#include "PolygonRows.h"
#include "ScreenLanes.h"
#include "engine/PixelTarget.h"
#include "engine/PolygonDrawing.h"

// Rows and columns are clamped to the clip rectangle before the loops, so
// nothing outside it is computed or written.
void FillPolygonFlatCpu(FrameContext& context, const ScanPolygon& polygon) {
  const PixelTarget t = PixelTarget::From(context);
  const ScanVertex& v0 = polygon.vertices[0];
  const auto drawRow = [&](int32_t y, const RowEnds&, int64_t, int64_t x0, int64_t x1) {
    uint8_t* p = t.Red(static_cast<int32_t>(x0), y);
    int64_t x = x0;
#if defined(__SSE2__)
    // Alpha-first pixels four (8 bits) or two (16 bits) at a time.
    if (t.bytesPerPixel == (t.deep ? 8 : 4)) {
      const int16_t r = static_cast<int16_t>(t.deep ? v0.r * 256 : v0.r);
      const int16_t g = static_cast<int16_t>(t.deep ? v0.g * 256 : v0.g);
      const int16_t b = static_cast<int16_t>(t.deep ? v0.b * 256 : v0.b);
      const __m128i levels = _mm_setr_epi16(0, r, g, b, 0, r, g, b);
      const int64_t group = t.deep ? 2 : 4;
      uint8_t* px = p - t.redOffset;
      for (; x + group - 1 <= x1; x += group, px += 16) {
        __m128i* q = reinterpret_cast<__m128i*>(px);
        const __m128i pixels = _mm_loadu_si128(q);
        _mm_storeu_si128(q, t.deep ? ScreenTwoDeepLanes(pixels, levels)
                                   : ScreenFour8(pixels, levels, levels));
      }
      p = px + t.redOffset;
    } else if (t.bytesPerPixel == (t.deep ? 6 : 3)) {
      // The motion-blur tiles: sixteen 3-byte or eight 6-byte pixels, 48
      // bytes, a step. Lane j of register k holds channel (8k + j) % 3 at 16
      // bits (byte 8k + j at 8 bits, in the low or high half of a register).
      const int32_t scale = t.deep ? 256 : 1;
      __m128i lanes[6];
      ChannelLanes(static_cast<int16_t>(v0.r * scale), static_cast<int16_t>(v0.g * scale),
                   static_cast<int16_t>(v0.b * scale), lanes);
      lanes[3] = lanes[0], lanes[4] = lanes[1], lanes[5] = lanes[2];
      const int64_t group = t.deep ? 8 : 16;
      const __m128i ones = _mm_set1_epi16(-1);
      for (; x + group - 1 <= x1; x += group, p += 48) {
        if (t.deep) {
          for (int32_t k = 0; k < 3; ++k) {
            __m128i* q = reinterpret_cast<__m128i*>(p + 16 * k);
            const __m128i inverse = _mm_xor_si128(_mm_loadu_si128(q), ones);
            _mm_storeu_si128(q, _mm_xor_si128(_mm_mulhi_epu16(inverse, _mm_xor_si128(lanes[k], ones)), ones));
          }
        } else {
          ScreenSixteenRgb8(p, lanes);
        }
      }
    }
#endif
    if (!t.deep) {
      const uint8_t* sr = t.screenTable + v0.r;
      const uint8_t* sg = t.screenTable + v0.g;
      const uint8_t* sb = t.screenTable + v0.b;
      for (; x <= x1; ++x, p += t.bytesPerPixel) {
        p[0] = sr[p[0] * 256];
        p[1] = sg[p[1] * 256];
        p[2] = sb[p[2] * 256];
      }
    } else {
      const uint16_t r = static_cast<uint16_t>(v0.r * 256);
      const uint16_t g = static_cast<uint16_t>(v0.g * 256);
      const uint16_t b = static_cast<uint16_t>(v0.b * 256);
      for (; x <= x1; ++x, p += t.bytesPerPixel) {
        PixelTarget::ScreenDeep(p, r, g, b);
      }
    }
  };
  ForEachDrawnRow(polygon, t.clipLeft, t.clipTop, t.clipRight, t.clipBottom, false, drawRow);
}
