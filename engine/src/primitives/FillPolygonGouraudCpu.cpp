#include <algorithm>

#include "PolygonRows.h"
#include "ScreenLanes.h"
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

#if defined(__SSE2__)
// FloatToInt on four lanes: truncation, saturating at the int32_t range, and
// 0 for NaN. The conversion gives 0x80000000 out of range and for NaN; the
// lanes at or above 2^31 flip it to INT32_MAX.
__m128i FloatToIntLanes(__m128 v) {
  const __m128i t = _mm_cvttps_epi32(v);
  const __m128 high = _mm_cmpge_ps(v, _mm_set1_ps(2147483648.0f));
  const __m128 undefined = _mm_cmpunord_ps(v, v);
  return _mm_andnot_si128(_mm_castps_si128(undefined), _mm_xor_si128(t, _mm_castps_si128(high)));
}

// Pixels a step of the 3-byte and the 6-byte (motion-blur tile) spans.
constexpr int64_t kRgbBlock = 16;
constexpr int32_t kDeepBlock = 8;

// The 8-bit span over 3-byte pixels from `p` (red first), `count` of them:
// blocks of sixteen pixels, 48 channel bytes in six registers of 16-bit
// accumulators, one lane per byte, each stepping sixteen columns at once with
// the 16-bit wrap-around. Of the last partial block the whole 16-byte groups
// are screened in place and the bytes after them one by one through the
// screen table, with the levels the lanes would hold, so no byte past the
// span is read or written. Returns the pixels drawn (all).
int64_t Span8Rgb(uint8_t* p, int64_t count, const uint16_t* acc, const uint16_t* step,
                 const uint8_t* screenTable) {
  // Lane j of register k holds byte 8k + j: channel (8k + j) % 3 of pixel
  // (8k + j) / 3. The channel pattern repeats every three registers.
  alignas(16) static constexpr int16_t kPixel[6][8] = {
      {0, 0, 0, 1, 1, 1, 2, 2},         {2, 3, 3, 3, 4, 4, 4, 5},
      {5, 5, 6, 6, 6, 7, 7, 7},         {8, 8, 8, 9, 9, 9, 10, 10},
      {10, 11, 11, 11, 12, 12, 12, 13}, {13, 13, 14, 14, 14, 15, 15, 15}};
  const auto lane = [](uint16_t v) { return static_cast<int16_t>(v); };
  __m128i start[3], steps[3], lanes[6], add[3], levels[6];
  ChannelLanes(lane(acc[0]), lane(acc[1]), lane(acc[2]), start);
  ChannelLanes(lane(step[0]), lane(step[1]), lane(step[2]), steps);
  for (int32_t k = 0; k < 3; ++k) {
    add[k] = _mm_slli_epi16(steps[k], 4);  // sixteen steps
    for (const int32_t r : {k, k + 3}) {
      const __m128i pixel = _mm_load_si128(reinterpret_cast<const __m128i*>(kPixel[r]));
      lanes[r] = _mm_add_epi16(start[k], _mm_mullo_epi16(pixel, steps[k]));
    }
  }
  const auto block = [&](uint8_t* rgb, int32_t groups) {
    for (int32_t k = 0; k < 6; ++k) {
      levels[k] = _mm_srli_epi16(lanes[k], 8);
      lanes[k] = _mm_add_epi16(lanes[k], add[k % 3]);
    }
    ScreenRgb8Groups(rgb, levels, groups);
  };
  const int64_t blocks = count / kRgbBlock;
  for (int64_t b = 0; b < blocks; ++b, p += 3 * kRgbBlock) block(p, 3);
  const int64_t rest = (count - blocks * kRgbBlock) * 3;
  const int64_t whole = rest / 16 * 16;
  if (whole > 0) block(p, static_cast<int32_t>(whole / 16));
  for (int64_t b = whole; b < rest; ++b) {
    const int64_t c = b % 3, pixel = blocks * kRgbBlock + b / 3;
    const auto level = static_cast<uint16_t>(acc[c] + static_cast<uint64_t>(pixel) * step[c]);
    p[b] = screenTable[p[b] * 256u + (level >> 8)];
  }
  return count;
}
#endif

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
  const uint64_t skip = static_cast<uint64_t>(x0 - first);
  uint16_t acc[3], step[3];
#if defined(__SSE2__)
  // The three channels in the lanes of one register, the same operations in
  // the same order: s = FloatToInt(d * 256 / width), a = FloatToInt(s * frac
  // + left level).
  {
    const auto level = [&](int32_t c) { return static_cast<float>(lc[c] * 256); };
    const auto change = [&](int32_t c) { return static_cast<float>(int32_t{rc[c]} - int32_t{lc[c]}); };
    const __m128 d = _mm_setr_ps(change(0), change(1), change(2), 0.0f);
    const __m128i sv = FloatToIntLanes(_mm_mul_ps(_mm_mul_ps(d, _mm_set1_ps(256.0f)), _mm_set1_ps(inverse)));
    const __m128 base = _mm_setr_ps(level(0), level(1), level(2), 0.0f);
    const __m128i av = FloatToIntLanes(_mm_add_ps(_mm_mul_ps(_mm_cvtepi32_ps(sv), _mm_set1_ps(frac)), base));
    alignas(16) int32_t sl[4], al[4];
    _mm_store_si128(reinterpret_cast<__m128i*>(sl), sv);
    _mm_store_si128(reinterpret_cast<__m128i*>(al), av);
    for (int32_t c = 0; c < 3; ++c) {
      step[c] = static_cast<uint16_t>(sl[c]);
      acc[c] = static_cast<uint16_t>(static_cast<uint64_t>(static_cast<uint16_t>(al[c])) +
                                     skip * static_cast<uint64_t>(step[c]));
    }
  }
#else
  for (int32_t c = 0; c < 3; ++c) {
    const int32_t d = int32_t{rc[c]} - int32_t{lc[c]};
    const int32_t s = FloatToInt(static_cast<float>(d) * 256.0f * inverse);
    const int32_t a = FloatToInt(static_cast<float>(s) * frac + static_cast<float>(lc[c] * 256));
    step[c] = static_cast<uint16_t>(s);
    acc[c] = static_cast<uint16_t>(static_cast<uint64_t>(static_cast<uint16_t>(a)) +
                                   skip * static_cast<uint64_t>(step[c]));
  }
#endif
  uint8_t* p = t.Red(static_cast<int32_t>(x0), y);
  int64_t x = x0;
#if defined(__SSE2__)
  if (t.bytesPerPixel == 4 && t.redOffset == 1) {
    // Four alpha-first pixels a step: the accumulators of pixels k and k + 1
    // in the lanes of one register, k + 2 and k + 3 in another, all stepping
    // four columns at once with the same 16-bit wrap-around.
    const auto lanes = [&](int32_t k) {
      return _mm_setr_epi16(0, static_cast<int16_t>(acc[0] + k * step[0]),
                            static_cast<int16_t>(acc[1] + k * step[1]),
                            static_cast<int16_t>(acc[2] + k * step[2]), 0,
                            static_cast<int16_t>(acc[0] + (k + 1) * step[0]),
                            static_cast<int16_t>(acc[1] + (k + 1) * step[1]),
                            static_cast<int16_t>(acc[2] + (k + 1) * step[2]));
    };
    __m128i lo = lanes(0), hi = lanes(2);
    const __m128i four = _mm_setr_epi16(0, static_cast<int16_t>(4 * step[0]),
                                        static_cast<int16_t>(4 * step[1]),
                                        static_cast<int16_t>(4 * step[2]), 0,
                                        static_cast<int16_t>(4 * step[0]),
                                        static_cast<int16_t>(4 * step[1]),
                                        static_cast<int16_t>(4 * step[2]));
    uint8_t* px = p - 1;
    const int64_t quads = (x1 - x0 + 1) / 4;
    for (int64_t q = 0; q < quads; ++q, px += 16) {
      const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
      const __m128i screened =
          ScreenFour8(pixels, _mm_srli_epi16(lo, 8), _mm_srli_epi16(hi, 8));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(px), screened);
      lo = _mm_add_epi16(lo, four);
      hi = _mm_add_epi16(hi, four);
    }
    for (int32_t c = 0; c < 3; ++c) {
      acc[c] = static_cast<uint16_t>(static_cast<uint64_t>(acc[c]) +
                                     static_cast<uint64_t>(quads) * 4 * step[c]);
    }
    x += quads * 4;
    p = px + 1;
  } else if (t.bytesPerPixel == 3 && x1 - x0 + 1 >= kRgbBlock / 2) {
    x += Span8Rgb(p, x1 - x0 + 1, acc, step, t.screenTable);
    p += (x - x0) * 3;
  }
#endif
  for (; x <= x1; ++x, p += t.bytesPerPixel) {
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
#if defined(__SSE2__)
  // The three channels in the lanes of one register: one division for all,
  // and the clamp as max(0, v) then min(65535, v), which keep NaN as
  // std::clamp does.
  {
    const auto level = [&](int32_t c) { return static_cast<float>(lc[c] * 256); };
    const auto change = [&](int32_t c) { return static_cast<float>(int32_t{rc[c]} - int32_t{lc[c]}); };
    const __m128 d = _mm_setr_ps(change(0), change(1), change(2), 0.0f);
    const __m128 s = _mm_div_ps(_mm_mul_ps(d, _mm_set1_ps(256.0f)), _mm_set1_ps(width));
    const __m128 base = _mm_setr_ps(level(0), level(1), level(2), 0.0f);
    const __m128 start = _mm_add_ps(base, _mm_mul_ps(s, _mm_set1_ps(frac)));
    const __m128 a = _mm_min_ps(_mm_set1_ps(65535.0f), _mm_max_ps(_mm_setzero_ps(), start));
    alignas(16) float sl[4], al[4];
    _mm_store_ps(sl, s);
    _mm_store_ps(al, a);
    for (int32_t c = 0; c < 3; ++c) step[c] = sl[c], acc[c] = al[c];
  }
#else
  for (int32_t c = 0; c < 3; ++c) {
    const int32_t d = int32_t{rc[c]} - int32_t{lc[c]};
    step[c] = static_cast<float>(d) * 256.0f / width;
    acc[c] = std::clamp(static_cast<float>(lc[c] * 256) + step[c] * frac, 0.0f, 65535.0f);
  }
#endif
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
  int64_t x = x0;
#if defined(__SSE2__)
  if (t.bytesPerPixel == 8 && t.redOffset == 2) {
    // Two alpha-first pixels a step, the three sums in the lanes of one
    // register: each lane adds its step once a column, in the same order as
    // the sums one by one. Alpha's lane stays 0 and is masked off.
    const __m128 stepV = _mm_setr_ps(0.0f, step[0], step[1], step[2]);
    __m128 accV = _mm_setr_ps(0.0f, acc[0], acc[1], acc[2]);
    const __m128 zero = _mm_setzero_ps(), top = _mm_set1_ps(65535.0f);
    // max(v, 0) gives 0 for NaN as well, as Deep does.
    const auto level = [&](__m128 v) {
      return PackUnsigned16(_mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(v, zero), top)));
    };
    uint8_t* px = p - 2;
    const int64_t pairs = (x1 - x0 + 1) / 2;
    for (int64_t k = 0; k < pairs; ++k, px += 16) {
      const __m128 next = _mm_add_ps(accV, stepV);
      const __m128i levels = _mm_unpacklo_epi64(level(accV), level(next));
      const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(px), ScreenTwoDeepLanes(pixels, levels));
      accV = _mm_add_ps(next, stepV);
    }
    alignas(16) float sums[4];
    _mm_store_ps(sums, accV);
    acc[0] = sums[1], acc[1] = sums[2], acc[2] = sums[3];
    x += pairs * 2;
    p = px + 2;
  } else if (t.bytesPerPixel == 6) {
    // Eight 6-byte pixels a step. The three sums of a column in one register
    // add their steps column by column as above; each column's levels are
    // stored six bytes after the last (its fourth lane covered by the next
    // column's red), which lines them up with the pixels' 24 channels.
    const __m128 stepV = _mm_setr_ps(step[0], step[1], step[2], 0.0f);
    __m128 accV = _mm_setr_ps(acc[0], acc[1], acc[2], 0.0f);
    const __m128 zero = _mm_setzero_ps(), top = _mm_set1_ps(65535.0f);
    const __m128i ones = _mm_set1_epi16(-1);
    alignas(16) uint16_t levels[3 * kDeepBlock + 4];
    const int64_t blocks = (x1 - x0 + 1) / kDeepBlock;
    for (int64_t k = 0; k < blocks; ++k, p += 6 * kDeepBlock) {
      for (int32_t i = 0; i < kDeepBlock; ++i) {
        const __m128i v = _mm_cvttps_epi32(_mm_min_ps(_mm_max_ps(accV, zero), top));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(levels + 3 * i), PackUnsigned16(v));
        accV = _mm_add_ps(accV, stepV);
      }
      for (int32_t r = 0; r < 3; ++r) {
        __m128i* q = reinterpret_cast<__m128i*>(p + 16 * r);
        const __m128i level = _mm_load_si128(reinterpret_cast<const __m128i*>(levels + 8 * r));
        const __m128i inverse = _mm_xor_si128(_mm_loadu_si128(q), ones);
        _mm_storeu_si128(q, _mm_xor_si128(_mm_mulhi_epu16(inverse, _mm_xor_si128(level, ones)), ones));
      }
    }
    alignas(16) float sums[4];
    _mm_store_ps(sums, accV);
    acc[0] = sums[0], acc[1] = sums[1], acc[2] = sums[2];
    x += blocks * kDeepBlock;
  }
#endif
  for (; x <= x1; ++x, p += t.bytesPerPixel) {
    PixelTarget::ScreenDeep(p, Deep(acc[0]), Deep(acc[1]), Deep(acc[2]));
    acc[0] += step[0];
    acc[1] += step[1];
    acc[2] += step[2];
  }
}

}  // namespace

void FillPolygonGouraudCpu(FrameContext& context, const ScanPolygon& polygon) {
  const PixelTarget t = PixelTarget::From(context);
  // The columns first: the colours only for a row that draws.
  ForEachDrawnRow(polygon, t.clipLeft, t.clipTop, t.clipRight, t.clipBottom, true,
                  [&](int32_t y, const RowEnds& ends, int64_t first, int64_t x0, int64_t x1) {
                    ScanSpan span;
                    ShadedSpan(ends, span);
                    const SpanColumns columns{first, x0, x1};
                    if (t.deep) {
                      Span16(t, y, span, columns);
                    } else {
                      Span8(t, y, span, columns);
                    }
                  });
}
