// Screen combination of whole registers of channels, for the CPU fills.
// 8 bits: the screen table holds 255 - (255 - a)(255 - b) / 255 (integer
// division), which sixteen-bit lanes compute exactly: the product fits in 16
// bits and x / 255 = mulhi(x, 0x8081) >> 7 for every x below 2^16.
// 16 bits: Screen16 is ~mulhi(~a, ~b) on each lane, exactly.
#pragma once

#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#if defined(__SSE2__)
// 255 - (255 - a)(255 - b) / 255 on eight 16-bit lanes holding 0..255.
inline __m128i Screen8Lanes(__m128i a, __m128i b) {
  const __m128i full = _mm_set1_epi16(255);
  const __m128i x = _mm_mullo_epi16(_mm_xor_si128(a, full), _mm_xor_si128(b, full));
  const __m128i q = _mm_srli_epi16(_mm_mulhi_epu16(x, _mm_set1_epi16(static_cast<int16_t>(0x8081))), 7);
  return _mm_sub_epi16(full, q);
}

// Four 8-bit alpha-first pixels screened with the levels in `lo` (pixels 0
// and 1) and `hi` (pixels 2 and 3), 16-bit lanes alpha, red, green, blue; the
// alpha lanes of the levels are 0, which leaves alpha as it is.
inline __m128i ScreenFour8(__m128i pixels, __m128i lo, __m128i hi) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i p0 = Screen8Lanes(_mm_unpacklo_epi8(pixels, zero), lo);
  const __m128i p1 = Screen8Lanes(_mm_unpackhi_epi8(pixels, zero), hi);
  return _mm_packus_epi16(p0, p1);
}

// Channels c0, c1, c2 repeated over 24 16-bit lanes, the lanes of pixel
// after pixel of 3 channels: lane j of register k holds channel (8k + j) % 3.
inline void ChannelLanes(int16_t c0, int16_t c1, int16_t c2, __m128i* lanes) {
  lanes[0] = _mm_setr_epi16(c0, c1, c2, c0, c1, c2, c0, c1);
  lanes[1] = _mm_setr_epi16(c2, c0, c1, c2, c0, c1, c2, c0);
  lanes[2] = _mm_setr_epi16(c1, c2, c0, c1, c2, c0, c1, c2);
}

// The first `groups` 16-byte groups (1 to 3) of sixteen 8-bit RGB pixels at
// `rgb` screened with the levels in levels[0..5], eight bytes of channels a
// register in memory order, each as one 16-bit lane.
inline void ScreenRgb8Groups(uint8_t* rgb, const __m128i* levels, int32_t groups) {
  const __m128i zero = _mm_setzero_si128();
  for (int32_t k = 0; k < groups; ++k) {
    __m128i* q = reinterpret_cast<__m128i*>(rgb + 16 * k);
    const __m128i pixels = _mm_loadu_si128(q);
    const __m128i lo = Screen8Lanes(_mm_unpacklo_epi8(pixels, zero), levels[2 * k]);
    const __m128i hi = Screen8Lanes(_mm_unpackhi_epi8(pixels, zero), levels[2 * k + 1]);
    _mm_storeu_si128(q, _mm_packus_epi16(lo, hi));
  }
}

// Sixteen 8-bit RGB pixels (48 bytes at `rgb`), as above.
inline void ScreenSixteenRgb8(uint8_t* rgb, const __m128i* levels) {
  ScreenRgb8Groups(rgb, levels, 3);
}

// Two 16-bit alpha-first pixels screened with the levels in `levels`
// (16-bit lanes alpha, red, green, blue per pixel); alpha keeps its value.
inline __m128i ScreenTwoDeepLanes(__m128i pixels, __m128i levels) {
  const __m128i ones = _mm_set1_epi16(-1);
  const __m128i colour = _mm_set_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
  const __m128i screened =
      _mm_xor_si128(_mm_mulhi_epu16(_mm_xor_si128(pixels, ones), _mm_xor_si128(levels, ones)), ones);
  return _mm_or_si128(_mm_and_si128(colour, screened), _mm_andnot_si128(colour, pixels));
}

// Four int32 lanes holding 0..65535 packed to the low four 16-bit lanes (the
// high four repeat them).
inline __m128i PackUnsigned16(__m128i v) {
  const __m128i bias = _mm_set1_epi32(32768);
  const __m128i packed = _mm_packs_epi32(_mm_sub_epi32(v, bias), _mm_sub_epi32(v, bias));
  return _mm_xor_si128(packed, _mm_set1_epi16(static_cast<int16_t>(0x8000)));
}
#endif
