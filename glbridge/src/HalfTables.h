// Tables between host 16-bit channel values (0..32768 for 0.0..1.0) and the
// bits of half floats, and the loops that convert buffers through them.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#if defined(__x86_64__)
#include <cpuid.h>
#include <immintrin.h>
#endif

namespace brg {

inline constexpr uint16_t kHalfOne = 0x3C00;

// Entry v: the bits of the largest half float not above v / 32768.
constexpr std::array<uint16_t, 32769> MakeHost16ToHalf() {
  std::array<uint16_t, 32769> t{};
  for (uint32_t v = 1; v <= 32768; ++v) {
    uint32_t e = 0;  // floor(log2 v)
    while ((v >> (e + 1)) != 0) ++e;
    if (e == 0) {
      t[v] = 0x0200;  // 2^-15 is the subnormal 512 * 2^-24
    } else {
      const uint32_t mantissa = e >= 10 ? v >> (e - 10) : v << (10 - e);
      t[v] = static_cast<uint16_t>((e << 10) | (mantissa - 1024));
    }
  }
  return t;
}

// Entry h (a non-negative half below 2.0): min(32768, ceil(value(h) * 32768 - 0.25)).
constexpr std::array<uint16_t, 16384> MakeHalfToHost16() {
  std::array<uint16_t, 16384> t{};
  for (uint32_t h = 0; h < 16384; ++h) {
    const uint32_t exponent = h >> 10;
    const uint32_t mantissa = h & 0x3FF;
    // value(h) * 32768 * 4096, an exact integer for every h below 2.0
    const int64_t q = exponent == 0 ? int64_t{mantissa} << 3
                                    : int64_t{1024 + mantissa} << (exponent + 2);
    int64_t r = q <= 1024 ? 0 : (q - 1024 + 4095) / 4096;
    if (r > 32768) r = 32768;
    t[h] = static_cast<uint16_t>(r);
  }
  return t;
}

inline constexpr std::array<uint16_t, 32769> Host16ToHalf = MakeHost16ToHalf();
inline constexpr std::array<uint16_t, 16384> HalfToHost16 = MakeHalfToHost16();

// HalfToHost16 extended over all 65536 bit patterns (negative: 0; 2.0 and
// above, infinities and NaNs: 32768), so that buffer loops need no branches.
constexpr std::array<uint16_t, 65536> MakeAnyHalfToHost16() {
  std::array<uint16_t, 65536> t{};
  for (uint32_t h = 0; h < 65536; ++h) t[h] = h & 0x8000 ? 0 : h >= 0x4000 ? 32768 : HalfToHost16[h];
  return t;
}
inline constexpr std::array<uint16_t, 65536> AnyHalfToHost16 = MakeAnyHalfToHost16();

// One value each way; out-of-table inputs clamp as the conversions require.
inline uint16_t HostToHalf(uint16_t v) { return Host16ToHalf[v > 32768 ? 32768 : v]; }
inline uint16_t HalfToHost(uint16_t h) {
  if (h & 0x8000) return 0;   // negative
  if (h >= 0x4000) return 32768;  // 2.0 and above, infinities, NaNs
  return HalfToHost16[h];
}

// Convert `count` 16-bit values, eight a step.
inline void Host16ToHalfCopyTable(const uint16_t* source, uint16_t* destination, size_t count) {
  const size_t whole = count - count % 8;
  for (size_t i = 0; i < whole; i += 8) {
    uint16_t v[8];
    for (int k = 0; k < 8; ++k) v[k] = source[i + k];
    for (int k = 0; k < 8; ++k) destination[i + k] = HostToHalf(v[k]);
  }
  for (size_t i = whole; i < count; ++i) destination[i] = HostToHalf(source[i]);
}

#if defined(__x86_64__)
// The same conversion by the processor's half-float instructions: v / 32768
// is exact in single precision, and converting it to half precision rounding
// toward zero gives the largest half not above it, as the table holds.
__attribute__((target("avx2,f16c"))) inline void Host16ToHalfCopyF16C(const uint16_t* source,
                                                                         uint16_t* destination, size_t count) {
  const __m256 scale = _mm256_set1_ps(1.0f / 32768.0f);
  const __m128i full = _mm_set1_epi16(static_cast<short>(32768));
  const size_t whole = count - count % 8;
  for (size_t i = 0; i < whole; i += 8) {
    __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(source + i));
    v = _mm_min_epu16(v, full);
    const __m256 f = _mm256_mul_ps(_mm256_cvtepi32_ps(_mm256_cvtepu16_epi32(v)), scale);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(destination + i), _mm256_cvtps_ph(f, _MM_FROUND_TO_ZERO));
  }
  for (size_t i = whole; i < count; ++i) destination[i] = HostToHalf(source[i]);
}
#endif

#if defined(__x86_64__)
// The half-float conversion instructions, asked of the processor itself (not
// every compiler knows them by name in __builtin_cpu_supports).
inline bool CpuHasF16c() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  return __get_cpuid(1, &a, &b, &c, &d) != 0 && (c & bit_F16C) != 0;
}
#endif

inline void Host16ToHalfCopy(const uint16_t* source, uint16_t* destination, size_t count) {
#if defined(__x86_64__)
  static const bool f16c = __builtin_cpu_supports("avx2") && CpuHasF16c();
  if (f16c) {
    Host16ToHalfCopyF16C(source, destination, count);
    return;
  }
#endif
  Host16ToHalfCopyTable(source, destination, count);
}

inline void Host16ToHalfInPlace(uint16_t* values, size_t count) { Host16ToHalfCopy(values, values, count); }

inline void HalfToHost16InPlace(uint16_t* values, size_t count) {
  const size_t whole = count - count % 8;
  for (size_t i = 0; i < whole; i += 8) {
    uint16_t v[8];
    for (int k = 0; k < 8; ++k) v[k] = values[i + k];
    for (int k = 0; k < 8; ++k) values[i + k] = AnyHalfToHost16[v[k]];
  }
  for (size_t i = whole; i < count; ++i) values[i] = AnyHalfToHost16[values[i]];
}

}  // namespace brg
