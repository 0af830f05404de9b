#include "engine/FrameRender.h"

namespace {

// Walks the values of the sub-frame's clip rectangle of the tile: per tile row
// rowBytes x channels / bytesPerPixel values, of which channels x clip width
// are used; f(accumulator value, tile value).
template <typename Sample, typename Sum, typename F>
void ForTileValues(const BlurTiles& tiles, const FrameContext& sub, F f) {
  const int64_t channels = (sub.bytesPerPixel == 3 || sub.bytesPerPixel == 6) ? 3 : 4;
  const int64_t stride = int64_t{sub.rowBytes} * channels / sub.bytesPerPixel;
  const int64_t rows = sub.clipBottom - sub.clipTop;
  const int64_t values = channels * (sub.clipRight - sub.clipLeft);
  auto* sums = reinterpret_cast<Sum*>(tiles.accumulator);
  auto* tile = reinterpret_cast<Sample*>(tiles.tilePixels);
  for (int64_t r = 0; r < rows; ++r)
    for (int64_t i = 0; i < values; ++i) f(sums[r * stride + i], tile[r * stride + i]);
}

}  // namespace

// 8-bit frames sum into 16 bits (at most 16 x 255), 16-bit frames into 32.
void AccumulateTile(BlurTiles& tiles, const FrameContext& sub) {
  if (sub.bits == 16)
    ForTileValues<uint16_t, uint32_t>(tiles, sub, [](uint32_t& s, uint16_t v) { s += v; });
  else
    ForTileValues<uint8_t, uint16_t>(tiles, sub, [](uint16_t& s, uint8_t v) { s = uint16_t(s + v); });
}

void AverageTile(BlurTiles& tiles, int32_t n, const FrameContext& sub) {
  if (n <= 0) return;
  const auto d = static_cast<uint32_t>(n);
  if (sub.bits == 16)
    ForTileValues<uint16_t, uint32_t>(tiles, sub, [d](uint32_t& s, uint16_t& v) { v = uint16_t(s / d); });
  else
    ForTileValues<uint8_t, uint16_t>(tiles, sub, [d](uint16_t& s, uint8_t& v) { v = uint8_t(s / d); });
}
