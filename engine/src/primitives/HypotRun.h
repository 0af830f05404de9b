// FastHypot over a run of component pairs, four lanes at a time where every
// component lies below 2^22 in magnitude: the table index (mn * 256) / mx is
// estimated by a single-precision division (off by at most one there) and
// corrected with integers, so each result equals FastHypot32 exactly.
#pragma once

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/RoundDrawing.h"

#if defined(__SSE2__)
// 32-bit products of non-negative lanes below 2^31.
inline __m128i MulLo32(__m128i a, __m128i b) {
  const __m128i even = _mm_mul_epu32(a, b);
  const __m128i odd = _mm_mul_epu32(_mm_srli_si128(a, 4), _mm_srli_si128(b, 4));
  return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                            _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
}

// (HypotTable[q] * mx) >> 14 on four lanes, q in 0..256 and mx below 2^22:
// the table read lane by lane, the products (below 2^37) taken in 64 bits.
inline __m128i HypotFromTable(__m128i q, __m128i mx) {
  const __m128i table = _mm_setr_epi32(HypotTable[_mm_extract_epi16(q, 0)],
                                       HypotTable[_mm_extract_epi16(q, 2)],
                                       HypotTable[_mm_extract_epi16(q, 4)],
                                       HypotTable[_mm_extract_epi16(q, 6)]);
  const __m128i even = _mm_srli_epi64(_mm_mul_epu32(table, mx), 14);
  const __m128i odd =
      _mm_srli_epi64(_mm_mul_epu32(_mm_srli_si128(table, 4), _mm_srli_si128(mx, 4)), 14);
  return _mm_unpacklo_epi32(_mm_shuffle_epi32(even, _MM_SHUFFLE(0, 0, 2, 0)),
                            _mm_shuffle_epi32(odd, _MM_SHUFFLE(0, 0, 2, 0)));
}

inline __m128i Abs32(__m128i x) {
  const __m128i sign = _mm_srai_epi32(x, 31);
  return _mm_sub_epi32(_mm_xor_si128(x, sign), sign);
}
#endif

// out[i] = FastHypot32(a[i], b[i]) for i < n.
inline void HypotRun(const int32_t* a, const int32_t* b, int32_t n, int32_t* out) {
  int32_t i = 0;
#if defined(__SSE2__)
  constexpr int32_t kNear = 1 << 22;
  const __m128i limit = _mm_set1_epi32(kNear), zero = _mm_setzero_si128(),
                one = _mm_set1_epi32(1);
  for (; i + 4 <= n; i += 4) {
    const __m128i x = Abs32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(a + i)));
    const __m128i y = Abs32(_mm_loadu_si128(reinterpret_cast<const __m128i*>(b + i)));
    // Abs of INT32_MIN stays negative: such lanes go the scalar way too.
    const __m128i inRange = _mm_and_si128(_mm_and_si128(_mm_cmplt_epi32(x, limit), _mm_cmpgt_epi32(x, _mm_set1_epi32(-1))),
                                          _mm_and_si128(_mm_cmplt_epi32(y, limit), _mm_cmpgt_epi32(y, _mm_set1_epi32(-1))));
    if (_mm_movemask_epi8(inRange) != 0xFFFF) {
      for (int32_t l = 0; l < 4; ++l) out[i + l] = FastHypot32(a[i + l], b[i + l]);
      continue;
    }
    const __m128i xWide = _mm_cmpgt_epi32(x, y);
    const __m128i mx = _mm_or_si128(_mm_and_si128(xWide, x), _mm_andnot_si128(xWide, y));
    const __m128i mn = _mm_or_si128(_mm_and_si128(xWide, y), _mm_andnot_si128(xWide, x));
    const __m128i isZero = _mm_cmpeq_epi32(mx, zero);
    const __m128i t = _mm_slli_epi32(mn, 8);
    const __m128 divisor = _mm_cvtepi32_ps(_mm_or_si128(mx, _mm_and_si128(isZero, one)));
    __m128i q = _mm_cvttps_epi32(_mm_div_ps(_mm_cvtepi32_ps(t), divisor));
    q = _mm_add_epi32(q, _mm_cmpgt_epi32(MulLo32(q, mx), t));  // too high: one less
    const __m128i over = _mm_cmpgt_epi32(MulLo32(_mm_add_epi32(q, one), mx), t);
    q = _mm_add_epi32(q, _mm_andnot_si128(over, one));  // one more still fits: one more
    q = _mm_andnot_si128(isZero, q);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), HypotFromTable(q, mx));
  }
#endif
  for (; i < n; ++i) out[i] = FastHypot32(a[i], b[i]);
}
