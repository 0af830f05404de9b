#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/FrameRender.h"
#include "engine/FrameSetup.h"

namespace {

// The host's range from 0..65535, as ScaleDeepRangeDown maps it.
inline uint16_t RangeDown(uint16_t v) { return static_cast<uint16_t>((v >> 1) + (v == 65535)); }

// One 16-bit pixel: alpha := alpha x m >> 15 (kept to 16 bits), each colour
// c := (c << 15) div m, where m is the largest colour; m = 0 gives all zeros.
// With kRangeDown the colours are first brought back to the host's range.
template <bool kRangeDown>
inline void UnmultiplyDeepPixel(uint8_t* at) {
  uint16_t p[4];
  std::memcpy(p, at, 8);
  if constexpr (kRangeDown)
    for (int c = 1; c < 4; ++c) p[c] = RangeDown(p[c]);
  const uint32_t m = std::max({p[1], p[2], p[3]});
  p[0] = static_cast<uint16_t>((uint32_t{p[0]} * m) >> 15);
  for (int c = 1; c < 4; ++c) p[c] = m ? static_cast<uint16_t>((uint32_t{p[c]} << 15) / m) : 0;
  std::memcpy(at, p, 8);
}

#if defined(__SSE2__)

// Unsigned 16-bit maximum without SSE4.1: (a - b saturated at 0) + b.
inline __m128i MaxU16(__m128i a, __m128i b) { return _mm_add_epi16(_mm_subs_epu16(a, b), b); }

// (c << 15) div m for eight colours c <= m, m >= 1. The float estimate
// n x (1 / m) is within 1/128 of the true quotient (at most 32768), so its
// truncation is the floor or one off; the remainder n - q m, computed exactly
// in integers, says which way and the quotient is corrected by one.
inline __m128i QuotientU16(__m128i c, __m128i m, __m128 rcpLo, __m128 rcpHi, __m128i mLo,
                           __m128i mHi) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i nLo = _mm_slli_epi32(_mm_unpacklo_epi16(c, zero), 15);
  const __m128i nHi = _mm_slli_epi32(_mm_unpackhi_epi16(c, zero), 15);
  const __m128i eLo = _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(nLo), rcpLo));
  const __m128i eHi = _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(nHi), rcpHi));
  // 0..32768 into 16 bits: biased into the signed range for the saturating
  // pack, then back.
  const __m128i bias32 = _mm_set1_epi32(32768);
  const __m128i bias16 = _mm_set1_epi16(static_cast<short>(0x8000));
  const __m128i q = _mm_xor_si128(
      _mm_packs_epi32(_mm_sub_epi32(eLo, bias32), _mm_sub_epi32(eHi, bias32)), bias16);
  // q x m as 32 bits from the low and high halves of the 16 x 16 product.
  const __m128i lo = _mm_mullo_epi16(q, m), hi = _mm_mulhi_epu16(q, m);
  const __m128i rLo = _mm_sub_epi32(nLo, _mm_unpacklo_epi16(lo, hi));
  const __m128i rHi = _mm_sub_epi32(nHi, _mm_unpackhi_epi16(lo, hi));
  // -1 where the remainder is negative (q one too big), +1 where it is m or
  // more (q one too small).
  const __m128i one = _mm_set1_epi32(1);
  const __m128i adjLo = _mm_sub_epi32(_mm_cmplt_epi32(rLo, zero),
                                      _mm_cmpgt_epi32(rLo, _mm_sub_epi32(mLo, one)));
  const __m128i adjHi = _mm_sub_epi32(_mm_cmplt_epi32(rHi, zero),
                                      _mm_cmpgt_epi32(rHi, _mm_sub_epi32(mHi, one)));
  return _mm_add_epi16(q, _mm_packs_epi32(adjLo, adjHi));
}

// Eight 16-bit pixels at `at` unmultiplied in place, as UnmultiplyDeepPixel does.
template <bool kRangeDown>
inline void UnmultiplyDeepEight(uint8_t* at) {
  const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i v1 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 16));
  const __m128i v2 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 32));
  const __m128i v3 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at + 48));
  // Channels apart: eight alphas, eight reds, eight greens, eight blues.
  const __m128i t0 = _mm_unpacklo_epi16(v0, v1), t1 = _mm_unpackhi_epi16(v0, v1);
  const __m128i t2 = _mm_unpacklo_epi16(v2, v3), t3 = _mm_unpackhi_epi16(v2, v3);
  const __m128i u0 = _mm_unpacklo_epi16(t0, t1), u1 = _mm_unpackhi_epi16(t0, t1);
  const __m128i u2 = _mm_unpacklo_epi16(t2, t3), u3 = _mm_unpackhi_epi16(t2, t3);
  const __m128i a = _mm_unpacklo_epi64(u0, u2);
  __m128i r = _mm_unpackhi_epi64(u0, u2);
  __m128i g = _mm_unpacklo_epi64(u1, u3), b = _mm_unpackhi_epi64(u1, u3);
  if constexpr (kRangeDown) {
    // v >> 1, plus one for 65535 (where the comparison gives -1).
    const __m128i full = _mm_set1_epi16(-1);
    r = _mm_sub_epi16(_mm_srli_epi16(r, 1), _mm_cmpeq_epi16(r, full));
    g = _mm_sub_epi16(_mm_srli_epi16(g, 1), _mm_cmpeq_epi16(g, full));
    b = _mm_sub_epi16(_mm_srli_epi16(b, 1), _mm_cmpeq_epi16(b, full));
  }

  const __m128i zero = _mm_setzero_si128();
  const __m128i m = MaxU16(MaxU16(r, g), b);
  // Alpha x m >> 15 to 16 bits: bits 15..30 of the product.
  const __m128i aLo = _mm_mullo_epi16(a, m), aHi = _mm_mulhi_epu16(a, m);
  const __m128i a2 = _mm_or_si128(_mm_slli_epi16(aHi, 1), _mm_srli_epi16(aLo, 15));
  // m = 0 only with all colours 0: divided by 1 they stay 0.
  const __m128i m1 = _mm_sub_epi16(m, _mm_cmpeq_epi16(m, zero));
  const __m128i mLo = _mm_unpacklo_epi16(m1, zero), mHi = _mm_unpackhi_epi16(m1, zero);
  const __m128 ones = _mm_set1_ps(1.0f);
  const __m128 rcpLo = _mm_div_ps(ones, _mm_cvtepi32_ps(mLo));
  const __m128 rcpHi = _mm_div_ps(ones, _mm_cvtepi32_ps(mHi));
  const __m128i r2 = QuotientU16(r, m1, rcpLo, rcpHi, mLo, mHi);
  const __m128i g2 = QuotientU16(g, m1, rcpLo, rcpHi, mLo, mHi);
  const __m128i b2 = QuotientU16(b, m1, rcpLo, rcpHi, mLo, mHi);

  // Back to alpha, red, green, blue a pixel.
  const __m128i w0 = _mm_unpacklo_epi16(a2, r2), w1 = _mm_unpackhi_epi16(a2, r2);
  const __m128i w2 = _mm_unpacklo_epi16(g2, b2), w3 = _mm_unpackhi_epi16(g2, b2);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_unpacklo_epi32(w0, w2));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 16), _mm_unpackhi_epi32(w0, w2));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 32), _mm_unpacklo_epi32(w1, w3));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(at + 48), _mm_unpackhi_epi32(w1, w3));
}

// Four 8-bit pixels unmultiplied in place: alpha := alpha x m >> 8 and each
// colour c := min(255, 256 c div m), the unmultiply table's entries for c <= m
// (m = 0 gives zeros), computed on lanes instead of read from the 64 KB table.
// The float estimate 256 c x (1 / m) is within 1/1000 of the quotient (at most
// 256), so its truncation is the floor or one off; the remainder, exact in
// integers, says which way and the quotient is corrected by one.
inline void UnmultiplyFour(uint8_t* at) {
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
  const __m128i low = _mm_set1_epi32(255), zero = _mm_setzero_si128(), one = _mm_set1_epi32(1);
  const __m128i a = _mm_and_si128(v, low);
  const __m128i r = _mm_and_si128(_mm_srli_epi32(v, 8), low);
  const __m128i g = _mm_and_si128(_mm_srli_epi32(v, 16), low);
  const __m128i b = _mm_srli_epi32(v, 24);
  // Lanes below 256: the 16-bit maximum and product work on 32-bit lanes.
  const __m128i m = _mm_max_epi16(_mm_max_epi16(r, g), b);
  const __m128i m1 = _mm_sub_epi32(m, _mm_cmpeq_epi32(m, zero));  // m = 0: colours 0, over 1
  const __m128 rcp = _mm_div_ps(_mm_set1_ps(1.0f), _mm_cvtepi32_ps(m1));
  const __m128i mMinus1 = _mm_sub_epi32(m1, one);
  const auto divided = [&](__m128i c) {
    const __m128i n = _mm_slli_epi32(c, 8);
    const __m128i q = _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(n), rcp));
    const __m128i rem = _mm_sub_epi32(n, _mm_mullo_epi16(q, m1));  // q m1 <= 257 x 255
    const __m128i fixed = _mm_sub_epi32(_mm_add_epi32(q, _mm_cmplt_epi32(rem, zero)),
                                        _mm_cmpgt_epi32(rem, mMinus1));
    return _mm_min_epi16(fixed, low);
  };
  const __m128i alpha = _mm_srli_epi32(_mm_mullo_epi16(a, m), 8);
  const __m128i out = _mm_or_si128(
      _mm_or_si128(alpha, _mm_slli_epi32(divided(r), 8)),
      _mm_or_si128(_mm_slli_epi32(divided(g), 16), _mm_slli_epi32(divided(b), 24)));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(at), out);
}

#endif

template <bool kRangeDown>
void UnmultiplyDeepRows(uint8_t* pixels, int64_t stride, int32_t width, int32_t height) {
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* const row = pixels + y * stride;
    int32_t x = 0;
#if defined(__SSE2__)
    for (; x + 8 <= width; x += 8) UnmultiplyDeepEight<kRangeDown>(row + int64_t{x} * 8);
#endif
    for (; x < width; ++x) UnmultiplyDeepPixel<kRangeDown>(row + int64_t{x} * 8);
  }
}

}  // namespace

// The colour over its largest channel, and that channel into alpha; a pixel
// with no colour becomes fully transparent.
bool UnmultiplyOutput(FrameContext& context, const uint8_t* table, bool deep) {
  if (context.pixels == nullptr) return deep || table != nullptr;
  if (deep) {
    UnmultiplyDeepRows<false>(context.pixels, context.rowBytes & ~int64_t{7}, context.width,
                              context.height);
    return true;
  }
  if (table == nullptr) return false;
  // Locals, so the byte stores cannot make the compiler reload the context.
  uint8_t* const pixels = context.pixels;
  const int64_t rowBytes = context.rowBytes;
  const int32_t width = context.width, height = context.height;
  for (int32_t y = 0; y < height; ++y) {
    uint8_t* p = pixels + y * rowBytes;
    int32_t x = 0;
#if defined(__SSE2__)
    for (; x + 4 <= width; x += 4, p += 16) UnmultiplyFour(p);
#endif
    for (; x < width; ++x, p += 4) {
      // The pixel as one load and one store; the table's row for its m.
      uint32_t v;
      std::memcpy(&v, p, 4);
      const uint32_t a = v & 255, r = (v >> 8) & 255, g = (v >> 16) & 255, b = v >> 24;
      const uint32_t m = std::max({r, g, b});
      const uint8_t* const divided = table + 256 * m;
      v = ((a * m) >> 8) | uint32_t{divided[r]} << 8 | uint32_t{divided[g]} << 16 |
          uint32_t{divided[b]} << 24;
      std::memcpy(p, &v, 4);
    }
  }
  return true;
}

void ScaleDeepRangeDownAndUnmultiply(FrameContext& context) {
  if (context.rowBytes % 8 != 0) {
    // The unmultiply steps rows rowBytes rounded down to 8 apart, the range
    // rule rowBytes apart: the two passes one after the other.
    ScaleDeepRangeDown(context.pixels, context.rowBytes, context.width, context.height);
    UnmultiplyOutput(context, nullptr, true);
    return;
  }
  if (context.pixels != nullptr)
    UnmultiplyDeepRows<true>(context.pixels, context.rowBytes, context.width, context.height);
}
