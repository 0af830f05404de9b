// The profile's three channels interleaved for the round primitives: each
// sample laid out as the colour of one alpha-first pixel (0, red, green, blue;
// bytes at 8 bits, 16-bit words at 16), so a pixel's levels are one load and
// a register of them screens four (8 bits) or two (16 bits) pixels at once.
// For the 3-byte and 6-byte pixels of the motion-blur tiles a sample is red,
// green, blue, 0 instead: copied at a stride of one pixel, the samples of a
// run of pixels line up with the pixels' own channels.
// Only the samples a drawing can reach are laid out, followed by one black
// entry that every index at or beyond the profile's end reads.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "ScreenLanes.h"
#include "engine/Maths.h"
#include "engine/PixelTarget.h"
#include "engine/RoundDrawing.h"
#include "engine/WorkBuffer.h"

struct PackedProfile {
  const uint8_t* samples = nullptr;  // none: draw from the channels one by one
  uint32_t last = 0;                 // the black entry
  bool rgb = false;                  // samples for 3-byte or 6-byte pixels
};

// An index drawn from distance components up to `reach` is at most
// (HypotTable[256] x reach) >> 14, the table rising with its index. Without
// SSE2 or without work memory the samples are not laid out and Get() says
// so.
class PackedSamples {
 public:
  PackedSamples(const PixelTarget& t, const ProfileChannels& p, int32_t reach)
      : live_(LiveSamples(p, reach)),
        block_(Usable(t) ? Bytes(t, live_) : 0),
        rgb_(t.bytesPerPixel == (t.deep ? 6 : 3)) {
    if (!Usable(t) || !block_) return;
    uint8_t* q = block_.As<uint8_t>();
    if (t.deep) {
      for (uint32_t k = 0; k < live_; ++k) {
        const uint16_t v[4] = {0, p.r16[k], p.g16[k], p.b16[k]};
        const uint16_t w[4] = {p.r16[k], p.g16[k], p.b16[k], 0};
        std::memcpy(q + 8 * static_cast<uintptr_t>(k), rgb_ ? w : v, sizeof v);
      }
    } else {
      for (uint32_t k = 0; k < live_; ++k) {
        const uint8_t v[4] = {0, p.r8[k], p.g8[k], p.b8[k]};
        const uint8_t w[4] = {p.r8[k], p.g8[k], p.b8[k], 0};
        std::memcpy(q + 4 * static_cast<uintptr_t>(k), rgb_ ? w : v, sizeof v);
      }
    }
    // The black entry past them is zero already.
    ready_ = true;
  }

  PackedProfile Get() const {
    return ready_ ? PackedProfile{block_.As<uint8_t>(), live_, rgb_} : PackedProfile{};
  }

 private:
  static bool Usable(const PixelTarget& t) {
#if defined(__SSE2__)
    return t.bytesPerPixel == (t.deep ? 8 : 4) || t.bytesPerPixel == (t.deep ? 6 : 3);
#else
    (void)t;
    return false;
#endif
  }
  static uint32_t LiveSamples(const ProfileChannels& p, int32_t reach) {
    const int64_t highest = (int64_t{HypotTable[256]} * std::max(reach, 0)) >> 14;
    return static_cast<uint32_t>(std::clamp<int64_t>(highest + 1, 0, std::max(p.length, 0)));
  }
  static uint64_t Bytes(const PixelTarget& t, uint32_t live) {
    return (uint64_t{live} + 1) * (t.deep ? 8 : 4);
  }

  uint32_t live_;
  WorkBuffer block_;
  bool rgb_;
  bool ready_ = false;
};

#if defined(__SSE2__)
// The entry of sample s: s itself inside the laid-out samples, else black.
inline uintptr_t PackedEntry(int32_t s, uint32_t last) {
  return static_cast<uint32_t>(s) < last ? static_cast<uint32_t>(s) : last;
}

// Pixels a group of the 3-byte path takes.
constexpr int32_t kRgbGroup = 16;

// The samples at index[0..15] for sixteen 3-byte pixels, their 48 channel
// bytes in rgb[0..47]: each entry's four bytes are copied three bytes after
// the last, its 0 covered by the next entry's red.
inline void GatherRgb8(uint8_t* rgb, const int32_t* index, const PackedProfile& p) {
  for (int32_t l = 0; l < kRgbGroup; ++l) {
    std::memcpy(rgb + 3 * l, p.samples + 4 * PackedEntry(index[l], p.last), 4);
  }
}

// Screens whole groups of sixteen 3-byte pixels, red of the first at `rgb`,
// with the samples at index[], each pixel's levels scaled by its entry gi[]
// of the fade table when `fade` is given; returns how many pixels it took.
// A group of black levels is left as it is.
inline int32_t ScreenPackedRgb8(uint8_t* rgb, const int32_t* index, const int32_t* gi,
                                const uint16_t* fade, int32_t n, const PackedProfile& p) {
  const __m128i zero = _mm_setzero_si128();
  int32_t i = 0;
  alignas(16) uint8_t samples[3 * kRgbGroup + 16];
  alignas(16) uint16_t gains[3 * kRgbGroup + 8];
  for (; i + kRgbGroup <= n; i += kRgbGroup, rgb += 3 * kRgbGroup) {
    GatherRgb8(samples, index + i, p);
    __m128i levels[6];
    for (int32_t k = 0; k < 3; ++k) {
      const __m128i v = _mm_load_si128(reinterpret_cast<const __m128i*>(samples + 16 * k));
      levels[2 * k] = _mm_unpacklo_epi8(v, zero);
      levels[2 * k + 1] = _mm_unpackhi_epi8(v, zero);
    }
    if (fade) {
      // Each pixel's fade in its three lanes, copied like the samples.
      for (int32_t l = 0; l < kRgbGroup; ++l) {
        const uint64_t f = uint64_t{fade[gi[i + l]]} * 0x0001000100010001u;
        std::memcpy(gains + 3 * l, &f, 8);
      }
      for (int32_t k = 0; k < 6; ++k) {
        const __m128i g = _mm_load_si128(reinterpret_cast<const __m128i*>(gains + 8 * k));
        levels[k] = _mm_srli_epi16(_mm_mullo_epi16(levels[k], g), 8);
      }
    }
    __m128i any = zero;
    for (int32_t k = 0; k < 6; ++k) any = _mm_or_si128(any, levels[k]);
    if (_mm_movemask_epi8(_mm_cmpeq_epi16(any, zero)) == 0xFFFF) continue;
    ScreenSixteenRgb8(rgb, levels);
  }
  return i;
}

// Pixels a group of the 6-byte path takes.
constexpr int32_t kDeepRgbGroup = 8;

// Screens whole groups of eight 6-byte pixels, red of the first at `rgb`,
// with the samples at index[], each pixel's levels scaled by its entry gi[]
// of the fade table ((level x fade) >> 16) when `fade` is given; returns how
// many pixels it took. Black still adds 1 at 16 bits: no group is skipped.
inline int32_t ScreenPackedDeepRgb(uint8_t* rgb, const int32_t* index, const int32_t* gi,
                                   const uint16_t* fade, int32_t n, const PackedProfile& p) {
  const __m128i ones = _mm_set1_epi16(-1);
  int32_t i = 0;
  alignas(16) uint16_t samples[3 * kDeepRgbGroup + 4];
  alignas(16) uint16_t gains[3 * kDeepRgbGroup + 4];
  for (; i + kDeepRgbGroup <= n; i += kDeepRgbGroup, rgb += 6 * kDeepRgbGroup) {
    for (int32_t l = 0; l < kDeepRgbGroup; ++l) {
      std::memcpy(samples + 3 * l, p.samples + 8 * PackedEntry(index[i + l], p.last), 8);
    }
    if (fade) {
      for (int32_t l = 0; l < kDeepRgbGroup; ++l) {
        const uint64_t f = uint64_t{fade[gi[i + l]]} * 0x0001000100010001u;
        std::memcpy(gains + 3 * l, &f, 8);
      }
    }
    for (int32_t k = 0; k < 3; ++k) {
      __m128i levels = _mm_load_si128(reinterpret_cast<const __m128i*>(samples + 8 * k));
      if (fade) {
        levels = _mm_mulhi_epu16(levels, _mm_load_si128(reinterpret_cast<const __m128i*>(gains + 8 * k)));
      }
      __m128i* q = reinterpret_cast<__m128i*>(rgb + 16 * k);
      const __m128i inverse = _mm_xor_si128(_mm_loadu_si128(q), ones);
      _mm_storeu_si128(q, _mm_xor_si128(_mm_mulhi_epu16(inverse, _mm_xor_si128(levels, ones)), ones));
    }
  }
  return i;
}

// Screens whole groups of four 8-bit alpha-first pixels, red of the first at
// `red`, with the samples at index[]; returns how many pixels it took. A group
// of black samples is left as it is, which is what screening it gives.
inline int32_t ScreenPacked8(uint8_t* red, const int32_t* index, int32_t n,
                             const PackedProfile& p) {
  if (p.rgb) return ScreenPackedRgb8(red, index, nullptr, nullptr, n, p);
  const __m128i zero = _mm_setzero_si128();
  int32_t i = 0;
  for (; i + 4 <= n; i += 4, red += 16) {
    uint32_t s[4];
    for (int32_t l = 0; l < 4; ++l) std::memcpy(&s[l], p.samples + 4 * PackedEntry(index[i + l], p.last), 4);
    const __m128i levels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(levels, zero)) == 0xFFFF) continue;
    __m128i* px = reinterpret_cast<__m128i*>(red - 1);
    _mm_storeu_si128(px, ScreenFour8(_mm_loadu_si128(px), _mm_unpacklo_epi8(levels, zero),
                                     _mm_unpackhi_epi8(levels, zero)));
  }
  return i;
}

// The same for pairs of 16-bit alpha-first pixels; black still adds 1 there.
inline int32_t ScreenPackedDeep(uint8_t* red, const int32_t* index, int32_t n,
                                const PackedProfile& p) {
  if (p.rgb) return ScreenPackedDeepRgb(red, index, nullptr, nullptr, n, p);
  int32_t i = 0;
  for (; i + 2 <= n; i += 2, red += 16) {
    const __m128i a = _mm_loadl_epi64(
        reinterpret_cast<const __m128i*>(p.samples + 8 * PackedEntry(index[i], p.last)));
    const __m128i b = _mm_loadl_epi64(
        reinterpret_cast<const __m128i*>(p.samples + 8 * PackedEntry(index[i + 1], p.last)));
    __m128i* px = reinterpret_cast<__m128i*>(red - 2);
    _mm_storeu_si128(px, ScreenTwoDeepLanes(_mm_loadu_si128(px), _mm_unpacklo_epi64(a, b)));
  }
  return i;
}
// Whole groups of alpha-first pixels (four at 8 bits, two at 16) from the
// interleaved samples, each pixel's levels scaled by its entry gi[] of the
// fade table when kFaded: (level x fade) >> 8 at 8 bits (both at most 255,
// so the product fits 16 bits), >> 16 at 16. Returns how many pixels it took.
template <bool kDeep, bool kFaded>
int32_t ScreenPackedRun(uint8_t* red, const int32_t* idx, const int32_t* gi, const uint16_t* fade,
                        int32_t n, const PackedProfile& p) {
  if constexpr (!kFaded) {
    return kDeep ? ScreenPackedDeep(red, idx, n, p) : ScreenPacked8(red, idx, n, p);
  } else {
    const auto gains = [&](int32_t i) {
      const int16_t f0 = static_cast<int16_t>(fade[gi[i]]), f1 = static_cast<int16_t>(fade[gi[i + 1]]);
      return _mm_setr_epi16(f0, f0, f0, f0, f1, f1, f1, f1);
    };
    int32_t i = 0;
    if constexpr (kDeep) {
      if (p.rgb) return ScreenPackedDeepRgb(red, idx, gi, fade, n, p);
      for (; i + 2 <= n; i += 2, red += 16) {
        const __m128i a = _mm_loadl_epi64(
            reinterpret_cast<const __m128i*>(p.samples + 8 * PackedEntry(idx[i], p.last)));
        const __m128i b = _mm_loadl_epi64(
            reinterpret_cast<const __m128i*>(p.samples + 8 * PackedEntry(idx[i + 1], p.last)));
        const __m128i levels = _mm_mulhi_epu16(_mm_unpacklo_epi64(a, b), gains(i));
        __m128i* px = reinterpret_cast<__m128i*>(red - 2);
        _mm_storeu_si128(px, ScreenTwoDeepLanes(_mm_loadu_si128(px), levels));
      }
    } else {
      if (p.rgb) return ScreenPackedRgb8(red, idx, gi, fade, n, p);
      const __m128i zero = _mm_setzero_si128();
      for (; i + 4 <= n; i += 4, red += 16) {
        uint32_t s[4];
        for (int32_t l = 0; l < 4; ++l) {
          std::memcpy(&s[l], p.samples + 4 * PackedEntry(idx[i + l], p.last), 4);
        }
        const __m128i levels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
        const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(levels, zero), gains(i)), 8);
        const __m128i hi =
            _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(levels, zero), gains(i + 2)), 8);
        if (_mm_movemask_epi8(_mm_cmpeq_epi16(_mm_or_si128(lo, hi), zero)) == 0xFFFF) continue;
        __m128i* px = reinterpret_cast<__m128i*>(red - 1);
        _mm_storeu_si128(px, ScreenFour8(_mm_loadu_si128(px), lo, hi));
      }
    }
    return i;
  }
}
#endif

