#include "engine/FrameRender.h"

// GCC's default cost model at -O2 leaves the accumulation scalar.
#if defined(__GNUC__) && !defined(__clang__)
#define HC_VECTORISE __attribute__((optimize("tree-vectorize", "vect-cost-model=dynamic")))
#else
#define HC_VECTORISE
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

// Rows through restrict-qualified pointers (the sums and the tile never
// overlap); this loop is most of a motion blur's own cost, so it is
// vectorised whatever the build's optimisation level.
template <typename Sample, typename Sum>
HC_VECTORISE void Accumulate(uint8_t* accumulator, const uint8_t* pixels, const TileWalk& w) {
  for (int64_t r = 0; r < w.rows; ++r) {
    Sum* __restrict sums = reinterpret_cast<Sum*>(accumulator) + r * w.stride;
    const Sample* __restrict tile = reinterpret_cast<const Sample*>(pixels) + r * w.stride;
    for (int64_t i = 0; i < w.values; ++i) sums[i] = static_cast<Sum>(sums[i] + tile[i]);
  }
}

// sum div n as (sum x ceil(2^25 / n)) >> 25, exact for sums below 2^20 and n
// up to 16 (sum x n < 2^25), which covers 16 sub-frames of 16-bit values.
template <typename Sample, typename Sum>
HC_VECTORISE void Average(const uint8_t* accumulator, uint8_t* pixels, const TileWalk& w, uint32_t n) {
  const uint64_t magic = ((uint64_t{1} << 25) + n - 1) / n;
  for (int64_t r = 0; r < w.rows; ++r) {
    const Sum* __restrict sums = reinterpret_cast<const Sum*>(accumulator) + r * w.stride;
    Sample* __restrict tile = reinterpret_cast<Sample*>(pixels) + r * w.stride;
    if (n <= 16) {
      for (int64_t i = 0; i < w.values; ++i) tile[i] = static_cast<Sample>((sums[i] * magic) >> 25);
    } else {
      for (int64_t i = 0; i < w.values; ++i) tile[i] = static_cast<Sample>(sums[i] / n);
    }
  }
}

}  // namespace

// 8-bit frames sum into 16 bits (at most 16 x 255), 16-bit frames into 32.
void AccumulateTile(BlurTiles& tiles, const FrameContext& sub) {
  if (sub.bits == 16)
    Accumulate<uint16_t, uint32_t>(tiles.accumulator, tiles.tilePixels, Walk(sub));
  else
    Accumulate<uint8_t, uint16_t>(tiles.accumulator, tiles.tilePixels, Walk(sub));
}

void AverageTile(BlurTiles& tiles, int32_t n, const FrameContext& sub) {
  if (n <= 0) return;
  if (sub.bits == 16)
    Average<uint16_t, uint32_t>(tiles.accumulator, tiles.tilePixels, Walk(sub), uint32_t(n));
  else
    Average<uint8_t, uint16_t>(tiles.accumulator, tiles.tilePixels, Walk(sub), uint32_t(n));
}
