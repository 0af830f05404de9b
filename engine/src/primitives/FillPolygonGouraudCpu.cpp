#include <algorithm>

#include "PolygonColumns.h"
#include "engine/PixelTarget.h"
#include "engine/PolygonDrawing.h"

namespace {

// Clipped columns up to this many are added one by one; AdvanceSum passes
// longer stretches in runs of equal increments, with the same result.
constexpr int64_t kAddedSkip = 1024;

// trunc(v) clamped to 0..65535 (NaN gives 0), in two comparisons.
uint16_t Deep(float v) {
  if (!(v >= 0.0f)) return 0;
  return v < 65535.0f ? static_cast<uint16_t>(v) : uint16_t{65535};
}

// The columns of one row: the first one the span covers, and the first and
// last inside the clip rectangle.
struct SpanColumns {
  int64_t first, x0, x1;
};

// 8.8 fixed-point accumulators stepping with 16-bit wrap-around; the columns
// left of the clip advance them in one multiplication (exact modulo 2^16).
void Span8(const PixelTarget& t, int32_t y, const ScanSpan& span, const SpanColumns& columns) {
  const float left = span.left;
  const uint8_t* lc = span.leftColour;
  const uint8_t* rc = span.rightColour;
  const int64_t first = columns.first, x0 = columns.x0, x1 = columns.x1;
  float width = span.right - left;
  if (width == 0.0f) width = 1.0f;
  const float inverse = 1.0f / width;
  const float frac = static_cast<float>(first) - left;
  uint16_t acc[3], step[3];
  for (int32_t c = 0; c < 3; ++c) {
    const int32_t d = int32_t{rc[c]} - int32_t{lc[c]};
    const int32_t s = FloatToInt(static_cast<float>(d) * 256.0f * inverse);
    const int32_t a = FloatToInt(static_cast<float>(s) * frac + static_cast<float>(lc[c] * 256));
    const uint64_t skip = static_cast<uint64_t>(x0 - first);
    step[c] = static_cast<uint16_t>(s);
    acc[c] = static_cast<uint16_t>(static_cast<uint64_t>(static_cast<uint16_t>(a)) +
                                   skip * static_cast<uint64_t>(step[c]));
  }
  uint8_t* p = t.Red(static_cast<int32_t>(x0), y);
  for (int64_t x = x0; x <= x1; ++x, p += t.bytesPerPixel) {
    p[0] = t.screenTable[p[0] * 256 + (acc[0] >> 8)];
    p[1] = t.screenTable[p[1] * 256 + (acc[1] >> 8)];
    p[2] = t.screenTable[p[2] * 256 + (acc[2] >> 8)];
    acc[0] = static_cast<uint16_t>(acc[0] + step[0]);
    acc[1] = static_cast<uint16_t>(acc[1] + step[1]);
    acc[2] = static_cast<uint16_t>(acc[2] + step[2]);
  }
}

// Float accumulators on the 0..65280 scale, added column by column (also
// over the clipped columns) so every pixel sees the same sum, however the
// clip cuts the span.
void Span16(const PixelTarget& t, int32_t y, const ScanSpan& span, const SpanColumns& columns) {
  const float left = span.left;
  const uint8_t* lc = span.leftColour;
  const uint8_t* rc = span.rightColour;
  const int64_t first = columns.first, x0 = columns.x0, x1 = columns.x1;
  float width = span.right - left;
  if (width == 0.0f) width = 1.0f;
  const float frac = static_cast<float>(first) - left;
  float acc[3], step[3];
  for (int32_t c = 0; c < 3; ++c) {
    const int32_t d = int32_t{rc[c]} - int32_t{lc[c]};
    step[c] = static_cast<float>(d) * 256.0f / width;
    acc[c] = std::clamp(static_cast<float>(lc[c] * 256) + step[c] * frac, 0.0f, 65535.0f);
  }
  // The clipped columns left of x0 are passed as if added one by one: up to
  // kAddedSkip by adding (the three sums overlap), more in runs.
  const int64_t skip = x0 - first;
  if (skip <= kAddedSkip) {
    for (int64_t k = 0; k < skip; ++k) {
      acc[0] += step[0];
      acc[1] += step[1];
      acc[2] += step[2];
    }
  } else {
    for (int32_t c = 0; c < 3; ++c) acc[c] = AdvanceSum(acc[c], step[c], skip);
  }
  uint8_t* p = t.Red(static_cast<int32_t>(x0), y);
  for (int64_t x = x0; x <= x1; ++x, p += t.bytesPerPixel) {
    PixelTarget::ScreenDeep(p, Deep(acc[0]), Deep(acc[1]), Deep(acc[2]));
    acc[0] += step[0];
    acc[1] += step[1];
    acc[2] += step[2];
  }
}

}  // namespace

void FillPolygonGouraudCpu(FrameContext& context, const ScanPolygon& polygon) {
  const PixelTarget t = PixelTarget::From(context);
  const int32_t yFirst = std::max(polygon.yMin, t.clipTop);
  const int32_t yLast = std::min(polygon.yMax, t.clipBottom - 1);
  for (int32_t y = yFirst; y <= yLast; ++y) {
    ScanSpan span;
    if (!ScanlineSpanGouraud(polygon, static_cast<float>(y), span)) continue;
    const int64_t first = PolygonColumn(span.left) + 1;
    const SpanColumns columns{first, std::max<int64_t>(first, t.clipLeft),
                              std::min<int64_t>(PolygonColumn(span.right), t.clipRight - 1)};
    if (columns.x0 > columns.x1) continue;
    if (t.deep) {
      Span16(t, y, span, columns);
    } else {
      Span8(t, y, span, columns);
    }
  }
}
