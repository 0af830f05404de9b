#include <algorithm>

#include "PolygonColumns.h"
#include "ScreenLanes.h"
#include "engine/PixelTarget.h"
#include "engine/PolygonDrawing.h"

// Rows and columns are clamped to the clip rectangle before the loops, so
// nothing outside it is computed or written.
void FillPolygonFlatCpu(FrameContext& context, const ScanPolygon& polygon) {
  const PixelTarget t = PixelTarget::From(context);
  if (PolygonMissesColumns(polygon, t.clipLeft, t.clipRight)) return;
  const ScanVertex& v0 = polygon.vertices[0];
  const int32_t yFirst = std::max(polygon.yMin, t.clipTop);
  const int32_t yLast = std::min(polygon.yMax, t.clipBottom - 1);
  for (int32_t y = yFirst; y <= yLast; ++y) {
    ScanSpan span;
    if (!ScanlineSpanFlat(polygon, static_cast<float>(y), span)) continue;
    const int64_t x0 = std::max<int64_t>(PolygonColumn(span.left) + 1, t.clipLeft);
    const int64_t x1 = std::min<int64_t>(PolygonColumn(span.right), t.clipRight - 1);
    if (x0 > x1) continue;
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
  }
}
