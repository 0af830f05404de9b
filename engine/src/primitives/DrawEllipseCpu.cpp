/*
 * Screens an ellipse's profile into the clipped box. DrawEllipseCpu clips the box, tabulates the
 * column and row parts of the turn, and the fade if there is one, in a single work block, then
 * picks the EllipseRows instance for the pixel depth and the fade. EllipseRows adds the table
 * entries into two turned components per pixel, HypotRun makes sample indices of them, and the
 * samples are screened by the packed code first and the scalar loop after it.
 */
#include "ClipOffsets.h"
#include "DrawEllipse.h"
#include "HypotRun.h"
#include "PackedProfile.h"
#include "ScreenLanes.h"

#include <algorithm>
#include <cmath>

#include "engine/PixelTarget.h"
#include "engine/RoundDrawing.h"
#include "engine/WorkBuffer.h"

namespace {

// The turn is split into sums, so that a pixel costs no sine or cosine: its components are cs X -
// sn Y and cs Y + sn X. Tables are indexed from the box's edge, offset less c0 or r0, and point
// into the work block of DrawEllipseCpu, so they hold only during that call.
struct EllipseTables {
  float* colSn;  // sn * X per visited column
  float* colCs;  // cs * X
  float* rowSn;  // sn * Y per visited row
  float* rowCs;  // cs * Y
  uint16_t* fade;
  float colSnMax, colCsMax;  // largest magnitudes of the column terms
  int32_t ix, iy;            // the centre pixel
  int32_t c0, c1, r0, r1;    // offsets of the clipped box from it, the ends exclusive
  float invFlatten;
  int32_t b2;                // twice the box's half-height
  int32_t gLo, gHi;          // the part of the fade's index range the box reaches
};

constexpr int32_t kRun = 256;

// Depth and fade are template arguments, so that the pixel loops carry no test for either.
template <bool kDeep, bool kFaded>
void EllipseRows(const PixelTarget& t, const ProfileChannels& p, const EllipseTables& tb,
                 const PackedProfile& packed) {
  // Locals, not the structs' fields: the pixel stores could alias those.
  const int32_t ix = tb.ix, iy = tb.iy, c0 = tb.c0, c1 = tb.c1, r0 = tb.r0, r1 = tb.r1;
  const float invFlatten = tb.invFlatten;
  const int32_t b2 = tb.b2, gLo = tb.gLo, gHi = tb.gHi;
  const uint8_t *r8 = p.r8, *g8 = p.g8, *b8 = p.b8;
  const uint16_t *r16 = p.r16, *g16 = p.g16, *b16 = p.b16;
  const int32_t length = p.length, step = t.bytesPerPixel;
  const uint8_t* table = t.screenTable;
  const uint16_t* fade = tb.fade;
  int32_t ua[kRun], vb[kRun], idx[kRun], gi[kRun];
  for (int32_t oy = r0; oy < r1; ++oy) {
    const float snY = tb.rowSn[oy - r0];
    const float csY = tb.rowCs[oy - r0];
    // px runs on from one run to the next within the row, so each path below must advance it by
    // the pixels it has done.
    uint8_t* px = t.Red(ix + c0, iy + oy);
    for (int32_t o0 = c0; o0 < c1; o0 += kRun) {
      const int32_t n = std::min(kRun, c1 - o0);
      const float* colCs = tb.colCs + (o0 - c0);
      const float* colSn = tb.colSn + (o0 - c0);
      // Within 2^30 every conversion is a plain truncation: no saturation
      // branch per pixel. The bound comes from the largest column terms.
      const float reach1 = tb.colCsMax + std::fabs(snY), reach2 = std::fabs(csY) + tb.colSnMax;
      // The second component is bounded before and after the stretch, because the fade converts e2
      // itself and the distance converts e2 * invFlatten. With a flatten of 0.001, an e2 of 2
      // million becomes 2e9 and takes the slower branch. A bound that is not a number fails the
      // tests and goes there too.
      if (reach1 < 1.0e9f && reach2 < 1.0e9f && reach2 * std::fabs(invFlatten) < 1.0e9f) {
        int32_t i = 0;
#if defined(__SSE2__)
        const __m128 snY4 = _mm_set1_ps(snY), csY4 = _mm_set1_ps(csY), inv4 = _mm_set1_ps(invFlatten);
        const __m128i lowest = _mm_set1_epi32(-b2), highest = _mm_set1_epi32(b2 - 1),
                      last = _mm_set1_epi32(b2 - 2), lo4 = _mm_set1_epi32(gLo),
                      hi4 = _mm_set1_epi32(gHi);
        const auto select = [](__m128i mask, __m128i a, __m128i b) {
          return _mm_or_si128(_mm_and_si128(mask, a), _mm_andnot_si128(mask, b));
        };
        for (; i + 4 <= n; i += 4) {
          const __m128 e2 = _mm_add_ps(csY4, _mm_loadu_ps(colSn + i));
          _mm_storeu_si128(reinterpret_cast<__m128i*>(ua + i),
                           _mm_cvttps_epi32(_mm_sub_ps(_mm_loadu_ps(colCs + i), snY4)));
          _mm_storeu_si128(reinterpret_cast<__m128i*>(vb + i), _mm_cvttps_epi32(_mm_mul_ps(e2, inv4)));
          if constexpr (kFaded) {
            __m128i g = _mm_cvttps_epi32(e2);
            g = select(_mm_cmplt_epi32(g, lowest), lowest, g);
            // Above b2 - 1 is the same test as the scalar g >= b2, and both loops must choose the
            // same entry: with b2 = 300, 299 stays and 300 becomes 298.
            g = select(_mm_cmpgt_epi32(g, highest), last, g);
            g = select(_mm_cmplt_epi32(g, lo4), lo4, g);
            g = select(_mm_cmpgt_epi32(g, hi4), hi4, g);
            _mm_storeu_si128(reinterpret_cast<__m128i*>(gi + i), _mm_sub_epi32(g, lo4));
          }
        }
#endif
        // Takes the up to three columns left over by the lanes of four, or the whole run without
        // SSE2.
        for (; i < n; ++i) {
          const float e2 = csY + colSn[i];
          ua[i] = static_cast<int32_t>(colCs[i] - snY);
          vb[i] = static_cast<int32_t>(e2 * invFlatten);
          if constexpr (kFaded) {
            int32_t g = static_cast<int32_t>(e2);
            g = g < -b2 ? -b2 : g;
            g = g >= b2 ? b2 - 2 : g;  // the fade's last entry is not reached from above
            // The second clamp keeps the index inside the part of the fade that was tabulated, and
            // taking off gLo makes it count from the table's first entry.
            gi[i] = std::clamp(g, gLo, gHi) - gLo;
          }
        }
      } else {
        // Values here may lie outside the range of int32_t, where a plain cast is undefined, so
        // they go through FloatToIntInFloatRange.
        for (int32_t i = 0; i < n; ++i) {
          const float e2 = csY + colSn[i];
          ua[i] = FloatToIntInFloatRange(colCs[i] - snY);
          vb[i] = FloatToIntInFloatRange(e2 * invFlatten);
          if constexpr (kFaded) {
            int32_t g = FloatToIntInFloatRange(e2);
            g = g < -b2 ? -b2 : g;
            g = g >= b2 ? b2 - 2 : g;
            gi[i] = std::clamp(g, gLo, gHi) - gLo;
          }
        }
      }
      HypotRun(ua, vb, n, idx);
      int32_t i = 0;
#if defined(__SSE2__)
      if (packed.samples) {
        i = ScreenPackedRun<kDeep, kFaded>(px, idx, gi, fade, n, packed);
        px += static_cast<intptr_t>(i) * step;
      }
#endif
      for (; i < n; ++i, px += step) {
        const int32_t s = idx[i];
        // A sample past the profile's end stays black. At 8 bits such a pixel is skipped, at 16
        // bits it is still screened.
        uint32_t r = 0, g = 0, b = 0;
        if (s >= 0 && s < length) {
          if constexpr (kDeep) {
            r = r16[s], g = g16[s], b = b16[s];
          } else {
            r = r8[s], g = g8[s], b = b8[s];
          }
        }
        if constexpr (kFaded) {
          const uint32_t f = fade[gi[i]];
          if constexpr (kDeep) {
            // The largest product, 65535 * 65535, still fits in 32 unsigned bits.
            r = (r * f) >> 16, g = (g * f) >> 16, b = (b * f) >> 16;
          } else {
            r = (r * f) >> 8, g = (g * f) >> 8, b = (b * f) >> 8;
          }
        }
        if constexpr (kDeep) {
          PixelTarget::ScreenDeep(px, static_cast<uint16_t>(r), static_cast<uint16_t>(g),
                                  static_cast<uint16_t>(b));
        } else if ((r | g | b) != 0) {  // a black sample screens to itself
          // The table has 256 entries for each pixel value: pixel 10 and sample 20 read entry
          // 2580.
          px[0] = table[px[0] * 256 + r];
          px[1] = table[px[1] * 256 + g];
          px[2] = table[px[2] * 256 + b];
        }
      }
    }
  }
}

}  // namespace

bool DrawEllipseCpu(const FrameContext& c, const EllipseShape& e, const EllipseFade* fade) {
  const float x = e.x, y = e.y, flatten = e.flatten, angle = e.angle;
  const bool anamorphic = e.anamorphic;
  // std::max returns its first argument when the comparison fails, so a radius that is not a
  // number passes through and is caught by the isfinite test below.
  const float radius = std::max(e.radius, 4.0f);
  const float invFlatten = 1.0f / flatten;
  // A flatten of 0 (an element one and a half frame widths from the centre)
  // collapses the ellipse to a line: nothing is drawn.
  if (!std::isfinite(invFlatten) || !std::isfinite(radius)) return true;
  if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(angle)) return true;  // nowhere
  const int32_t ix = FloatToIntInFloatRange(x), iy = FloatToIntInFloatRange(y);
  // The offsets count from a whole pixel, and fx and fy put the fraction back: a centre at 100.25
  // gives ix = 100 and fx = -0.25.
  const float fx = static_cast<float>(ix) - x, fy = static_cast<float>(iy) - y;
  // The cap of 2^28 keeps the doubled half-width and b2 at 2^29, within int32_t.
  const int32_t b = std::min(FloatToIntInFloatRange(1.5f * radius), int32_t{1} << 28);
  const float a = angle * kRadiansPerDegree572;
  const float sn = std::sin(-a), cs = std::cos(-a);
  // Distances are in quarter pixels. An anamorphic column counts half as much, which is why its
  // box is twice as wide.
  const float sx = anamorphic ? 2.0f : 4.0f;

  const PixelTarget t = PixelTarget::From(c);
  int32_t c0, c1, r0, r1;
  ClipOffsets(ix, anamorphic ? 2 * b : b, t.clipLeft, t.clipRight, c0, c1);
  ClipOffsets(iy, b, t.clipTop, t.clipBottom, r0, r1);
  if (c0 >= c1 || r0 >= r1) return true;

  // The fade's index is the turned vertical offset e2, bounded over the box by
  // |X| + |Y|: its table needs only that part of -2B .. 2B - 1.
  const int32_t b2 = 2 * b;
  // Without a fade this empty range makes ng 0, and the block holds no fade entries.
  int32_t gLo = 0, gHi = -1;
  if (fade) {
    const float xEdge = std::max(std::fabs(sx * (static_cast<float>(c0) + fx)),
                                 std::fabs(sx * (static_cast<float>(c1 - 1) + fx)));
    const float yEdge = std::max(std::fabs(4.0f * (static_cast<float>(r0) + fy)),
                                 std::fabs(4.0f * (static_cast<float>(r1 - 1) + fy)));
    const int32_t reach = FloatToIntInFloatRange(xEdge + yEdge) + 2;
    // With b2 = 300 and a reach of 102 the table covers -102 to 102, which is 205 entries in place
    // of 600.
    gLo = std::max(-b2, -reach);
    gHi = std::min(b2 - 1, reach);
  }
  const int32_t nc = c1 - c0, nr = r1 - r0, ng = gHi - gLo + 1;
  const uint64_t bytes = (uint64_t{2} * nc + uint64_t{2} * nr) * sizeof(float) +
                         static_cast<uint64_t>(std::max(ng, 0)) * sizeof(uint16_t);
  const WorkBuffer block(bytes);
  // Nothing has been drawn yet at this point, so a failure leaves the frame's pixels as they were.
  if (!block) return false;
  EllipseTables tb;
  tb.colSn = block.As<float>();
  tb.colCs = tb.colSn + nc;
  tb.rowSn = tb.colCs + nc;
  tb.rowCs = tb.rowSn + nr;
  // The 16-bit fade follows the floats, so that both are aligned. For 100 columns, 50 rows and 205
  // fade entries the block is 1200 + 410 bytes.
  tb.fade = reinterpret_cast<uint16_t*>(tb.rowCs + nr);
  tb.ix = ix, tb.iy = iy;
  tb.c0 = c0, tb.c1 = c1, tb.r0 = r0, tb.r1 = r1;
  tb.invFlatten = invFlatten;
  tb.b2 = b2, tb.gLo = gLo, tb.gHi = gHi;

  tb.colSnMax = tb.colCsMax = 0.0f;
  for (int32_t j = c0; j < c1; ++j) {
    const float X = sx * (static_cast<float>(j) + fx);
    tb.colSn[j - c0] = sn * X;
    tb.colCs[j - c0] = cs * X;
    // The largest magnitudes serve twice: EllipseRows chooses its conversion by them, and they
    // bound the reach of the samples below.
    tb.colSnMax = std::max(tb.colSnMax, std::fabs(sn * X));
    tb.colCsMax = std::max(tb.colCsMax, std::fabs(cs * X));
  }
  float rowSnMax = 0.0f, rowCsMax = 0.0f;
  for (int32_t j = r0; j < r1; ++j) {
    const float Y = 4.0f * (static_cast<float>(j) + fy);
    tb.rowSn[j - r0] = Y * sn;
    tb.rowCs[j - r0] = cs * Y;
    rowSnMax = std::max(rowSnMax, std::fabs(Y * sn));
    rowCsMax = std::max(rowCsMax, std::fabs(cs * Y));
  }
  const bool deep = t.deep;
  if (fade) {
    // The scale must match the shift in EllipseRows, 65535 with 16 bits and 255 with 8, so both
    // follow the same flag.
    const float m = deep ? 65535.0f : 255.0f;
    // A start of 1 would make the divisor 1 - start zero.
    const float start = fade->start == 1.0f ? 0.0f : fade->start;
    const float span = static_cast<float>(4 * int64_t{b});
    for (int32_t k = gLo; k <= gHi; ++k) {
      float s = static_cast<float>(k + b2) / span;
      if (fade->reversed) s = 1.0f - s;
      // For k = 0, s is 0.5, and strength 1 with start 0 gives 127.5 at 8 bits. Short of a start
      // below 1 the formula exceeds m, as 382.5 for s = 0.25 and start = 0.5, and the clamp holds
      // it at full brightness.
      const float g = m - m * fade->strength * (s - start) / (1.0f - start);
      tb.fade[k - gLo] = static_cast<uint16_t>(
          std::clamp(FloatToIntInFloatRange(g), 0, FloatToIntInFloatRange(m)));
    }
  }

  const ProfileChannels p = ProfileChannels::From(c);
  // The distance components over the box: |colCs - rowSn| and
  // |(rowCs + colSn) / flatten| as the rows compute them, bounded by the same
  // operations on the largest magnitudes (rounding keeps the order), one more
  // for their truncation.
  const float reachU = tb.colCsMax + rowSnMax;
  const float reachV = (rowCsMax + tb.colSnMax) * std::fabs(invFlatten);
  const int32_t reach =
      std::max(FloatToIntInFloatRange(reachU), FloatToIntInFloatRange(reachV)) + 1;
  const PackedSamples samples(t, p, reach);
  const PackedProfile packed = samples.Get();
  if (deep && fade) {
    EllipseRows<true, true>(t, p, tb, packed);
  } else if (deep) {
    EllipseRows<true, false>(t, p, tb, packed);
  } else if (fade) {
    EllipseRows<false, true>(t, p, tb, packed);
  } else {
    EllipseRows<false, false>(t, p, tb, packed);
  }
  return true;
}
