#include <type_traits>

#include "engine/FrameRender.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The values of the sub-frame's clip rectangle of the tile: per tile row
// rowBytes x channels / bytesPerPixel values, of which channels x clip width
// are used.
struct TileWalk {
  int64_t stride, rows, values;
};

TileWalk Walk(const FrameContext& sub) {
  const int64_t channels = (sub.bytesPerPixel == 3 || sub.bytesPerPixel == 6) ? 3 : 4;
  return TileWalk{int64_t{sub.rowBytes} * channels / sub.bytesPerPixel,
                  int64_t{sub.clipBottom} - sub.clipTop,
                  channels * (int64_t{sub.clipRight} - sub.clipLeft)};
}

// 8-bit frames sum into 16 bits (at most 16 x 255), 16-bit frames into 32.
template <typename Sample>
using SumOf = std::conditional_t<sizeof(Sample) == 1, uint16_t, uint32_t>;

// Scalar rows: sums (+)= tile, and the tile value cleared for the next
// sub-frame. Also the SIMD loops' remainders.
template <typename Sample, bool kAdd>
void SumValues(SumOf<Sample>* sums, Sample* tile, int64_t from, int64_t to) {
  for (int64_t i = from; i < to; ++i) {
    sums[i] = static_cast<SumOf<Sample>>((kAdd ? sums[i] : 0) + tile[i]);
    tile[i] = 0;
  }
}

#if defined(__SSE2__)

bool AllZero(__m128i v) {
  return _mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())) == 0xFFFF;
}

// 16 tile bytes at a time. Most of a sub-frame's tile is usually empty: a
// block without a drawn value leaves its sums as they are when adding, and is
// not written back.
template <typename Sample, bool kAdd>
void SumBlock(SumOf<Sample>* sums, Sample* tile, __m128i v) {
  const __m128i zero = _mm_setzero_si128();
  const bool empty = AllZero(v);
  if (kAdd && empty) return;
  auto* s = reinterpret_cast<__m128i*>(sums);
  __m128i lo, hi;
  if constexpr (sizeof(Sample) == 1) {
    lo = _mm_unpacklo_epi8(v, zero);
    hi = _mm_unpackhi_epi8(v, zero);
  } else {
    lo = _mm_unpacklo_epi16(v, zero);
    hi = _mm_unpackhi_epi16(v, zero);
  }
  if constexpr (kAdd) {
    if constexpr (sizeof(Sample) == 1) {
      lo = _mm_add_epi16(lo, _mm_loadu_si128(s));
      hi = _mm_add_epi16(hi, _mm_loadu_si128(s + 1));
    } else {
      lo = _mm_add_epi32(lo, _mm_loadu_si128(s));
      hi = _mm_add_epi32(hi, _mm_loadu_si128(s + 1));
    }
  }
  _mm_storeu_si128(s, lo);
  _mm_storeu_si128(s + 1, hi);
  if (!empty) _mm_storeu_si128(reinterpret_cast<__m128i*>(tile), zero);
}

// When adding, 64 empty bytes are passed over with one test. Returns the
// values done.
template <typename Sample, bool kAdd>
int64_t SumBlocks(SumOf<Sample>* sums, Sample* tile, int64_t values) {
  constexpr int64_t kPerBlock = 16 / sizeof(Sample);
  int64_t i = 0;
  for (; i + 4 * kPerBlock <= values; i += 4 * kPerBlock) {
    const auto* t = reinterpret_cast<const __m128i*>(tile + i);
    const __m128i v0 = _mm_loadu_si128(t), v1 = _mm_loadu_si128(t + 1);
    const __m128i v2 = _mm_loadu_si128(t + 2), v3 = _mm_loadu_si128(t + 3);
    if (kAdd && AllZero(_mm_or_si128(_mm_or_si128(v0, v1), _mm_or_si128(v2, v3)))) continue;
    SumBlock<Sample, kAdd>(sums + i, tile + i, v0);
    SumBlock<Sample, kAdd>(sums + i + kPerBlock, tile + i + kPerBlock, v1);
    SumBlock<Sample, kAdd>(sums + i + 2 * kPerBlock, tile + i + 2 * kPerBlock, v2);
    SumBlock<Sample, kAdd>(sums + i + 3 * kPerBlock, tile + i + 3 * kPerBlock, v3);
  }
  for (; i + kPerBlock <= values; i += kPerBlock)
    SumBlock<Sample, kAdd>(sums + i, tile + i,
                           _mm_loadu_si128(reinterpret_cast<const __m128i*>(tile + i)));
  return i;
}

#endif

// kAdd false: sums := tile; true: sums += tile. Either way the tile's clip
// rectangle is left cleared.
template <typename Sample, bool kAdd>
void SumTile(uint8_t* accumulator, uint8_t* pixels, const TileWalk& w) {
  for (int64_t r = 0; r < w.rows; ++r) {
    auto* sums = reinterpret_cast<SumOf<Sample>*>(accumulator) + r * w.stride;
    auto* tile = reinterpret_cast<Sample*>(pixels) + r * w.stride;
#if defined(__SSE2__)
    const int64_t done = SumBlocks<Sample, kAdd>(sums, tile, w.values);
#else
    const int64_t done = 0;
#endif
    SumValues<Sample, kAdd>(sums, tile, done, w.values);
  }
}

// (sums + tile) div n for n up to 16 as one multiplication and a shift:
// exact while (sums + tile) x (magic x n - 2^shift) < 2^shift, which holds for
// sums of at most n values of the sample's range.
//   8 bits:  magic = ceil(2^16 / n), the high half of a 16-bit product
//            (s <= 255 n, magic x n - 2^16 < n: s x error < 255 x 16 x 16);
//   16 bits: magic = ceil(2^25 / n), the product in 64 bits
//            (s <= 65535 n: s x error < 65535 x 16 x 16 < 2^25).
// n = 1 is the sum itself (its 16-bit magic would not fit).
constexpr int kShift16 = 25;

template <typename Sample>
uint32_t Magic(uint32_t n) {
  if constexpr (sizeof(Sample) == 1) return ((uint32_t{1} << 16) + n - 1) / n;
  return static_cast<uint32_t>(((uint64_t{1} << kShift16) + n - 1) / n);
}

template <typename Sample>
Sample Quotient(uint32_t s, uint32_t n, uint32_t magic) {
  if (n > 16) return static_cast<Sample>(s / n);
  if (n == 1) return static_cast<Sample>(s);
  if constexpr (sizeof(Sample) == 1) return static_cast<Sample>((s * magic) >> 16);
  return static_cast<Sample>((uint64_t{s} * magic) >> kShift16);
}

#if defined(__SSE2__)

// 16 values of 8 bits.
int64_t AverageBlocks(const uint16_t* sums, uint8_t* tile, int64_t values, uint32_t magic) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i m = _mm_set1_epi16(static_cast<int16_t>(magic));
  int64_t i = 0;
  for (; i + 16 <= values; i += 16) {
    auto* t = reinterpret_cast<__m128i*>(tile + i);
    const auto* s = reinterpret_cast<const __m128i*>(sums + i);
    const __m128i v = _mm_loadu_si128(t);
    const __m128i lo = _mm_add_epi16(_mm_loadu_si128(s), _mm_unpacklo_epi8(v, zero));
    const __m128i hi = _mm_add_epi16(_mm_loadu_si128(s + 1), _mm_unpackhi_epi8(v, zero));
    // quotients are at most 255: packing saturates nothing
    _mm_storeu_si128(t, _mm_packus_epi16(_mm_mulhi_epu16(lo, m), _mm_mulhi_epu16(hi, m)));
  }
  return i;
}

// Four 32-bit sums x magic >> 25 through two 32 x 32 -> 64-bit products.
__m128i Quotients(__m128i s, __m128i m) {
  const __m128i even = _mm_srli_epi64(_mm_mul_epu32(s, m), kShift16);
  const __m128i odd = _mm_srli_epi64(_mm_mul_epu32(_mm_srli_epi64(s, 32), m), kShift16);
  return _mm_or_si128(even, _mm_slli_epi64(odd, 32));
}

// 8 values of 16 bits; quotients up to 65535 are packed as signed values
// offset by 32768.
int64_t AverageBlocks(const uint32_t* sums, uint16_t* tile, int64_t values, uint32_t magic) {
  const __m128i zero = _mm_setzero_si128();
  const __m128i m = _mm_set1_epi32(static_cast<int32_t>(magic));
  const __m128i offset32 = _mm_set1_epi32(32768);
  const __m128i offset16 = _mm_set1_epi16(static_cast<int16_t>(0x8000));
  int64_t i = 0;
  for (; i + 8 <= values; i += 8) {
    auto* t = reinterpret_cast<__m128i*>(tile + i);
    const auto* s = reinterpret_cast<const __m128i*>(sums + i);
    const __m128i v = _mm_loadu_si128(t);
    const __m128i lo = _mm_add_epi32(_mm_loadu_si128(s), _mm_unpacklo_epi16(v, zero));
    const __m128i hi = _mm_add_epi32(_mm_loadu_si128(s + 1), _mm_unpackhi_epi16(v, zero));
    const __m128i qlo = _mm_sub_epi32(Quotients(lo, m), offset32);
    const __m128i qhi = _mm_sub_epi32(Quotients(hi, m), offset32);
    _mm_storeu_si128(t, _mm_xor_si128(_mm_packs_epi32(qlo, qhi), offset16));
  }
  return i;
}

#endif

template <typename Sample>
void Average(const uint8_t* accumulator, uint8_t* pixels, const TileWalk& w, uint32_t n) {
  const uint32_t magic = n >= 1 && n <= 16 ? Magic<Sample>(n) : 0;
  for (int64_t r = 0; r < w.rows; ++r) {
    const auto* sums = reinterpret_cast<const SumOf<Sample>*>(accumulator) + r * w.stride;
    auto* tile = reinterpret_cast<Sample*>(pixels) + r * w.stride;
    int64_t i = 0;
#if defined(__SSE2__)
    if (n >= 2 && n <= 16) i = AverageBlocks(sums, tile, w.values, magic);
#endif
    for (; i < w.values; ++i) tile[i] = Quotient<Sample>(uint32_t{sums[i]} + tile[i], n, magic);
  }
}

}  // namespace

void StartAccumulator(BlurTiles& tiles, const FrameContext& sub) {
  if (sub.bits == 16)
    SumTile<uint16_t, false>(tiles.accumulator, tiles.tilePixels, Walk(sub));
  else
    SumTile<uint8_t, false>(tiles.accumulator, tiles.tilePixels, Walk(sub));
}

void AccumulateTile(BlurTiles& tiles, const FrameContext& sub) {
  if (sub.bits == 16)
    SumTile<uint16_t, true>(tiles.accumulator, tiles.tilePixels, Walk(sub));
  else
    SumTile<uint8_t, true>(tiles.accumulator, tiles.tilePixels, Walk(sub));
}

void AverageTile(BlurTiles& tiles, int32_t n, const FrameContext& sub) {
  if (n <= 0) return;
  if (sub.bits == 16)
    Average<uint16_t>(tiles.accumulator, tiles.tilePixels, Walk(sub), uint32_t(n));
  else
    Average<uint8_t>(tiles.accumulator, tiles.tilePixels, Walk(sub), uint32_t(n));
}
