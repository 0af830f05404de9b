/*
 * Sets up, clears and frees the tile buffers for summing sub-frames. One zeroed block holds the
 * accumulator, then the tile being drawn, so both share one lifetime and one allocation check.
 */
#include <algorithm>

#include "HostParams.h"
#include "engine/FrameRender.h"

namespace {
int64_t TileBytes(const BlurTiles& t) { return int64_t{t.tileWidth} * t.tileHeight * t.bytesPerPixel; }
}  // namespace

// Sizes are 64-bit: 3 x 8 x W x H passes 32 bits for frames above about 9500 px square.
bool AllocBlurTiles(BlurTiles& tiles, int16_t height, int16_t width, int16_t bytesPerPixel) {
  tiles = BlurTiles{};
  const int64_t frameBytes = int64_t{bytesPerPixel} * height * width;
  tiles.tileHeight = height;
  tiles.tileWidth = width;
  // At 4 bytes per pixel, 295 x 295 needs 1044300 bytes and stays whole; 296 x 296 needs 1051392
  // and is cut to 256 x 256 tiles.
  if (3 * frameBytes >= 0x100000) {
    tiles.tileHeight = std::min<int16_t>(height, 256);
    tiles.tileWidth = std::min<int16_t>(width, 256);
  }
  tiles.bytesPerPixel = bytesPerPixel;
  auto* block = static_cast<uint8_t*>(frame::ZeroAlloc(3 * TileBytes(tiles)));
  if (block == nullptr) {
    tiles = BlurTiles{};
    return false;
  }
  tiles.accumulator = block;
  // Sums are twice as wide as samples, so the accumulator takes two of the three parts.
  tiles.tilePixels = block + 2 * TileBytes(tiles);
  tiles.tileRowBytes = int32_t{tiles.tileWidth} * bytesPerPixel;
  return true;
}

void FreeBlurTiles(BlurTiles& tiles) {
  // This frees the tile pixels as well, since they point into the same block.
  frame::Release(tiles.accumulator);
  tiles = BlurTiles{};
}

void ClearTile(BlurTiles& tiles) { ZeroBytes(tiles.tilePixels, size_t(TileBytes(tiles))); }
void ClearAccumulator(BlurTiles& tiles) { ZeroBytes(tiles.accumulator, size_t(2 * TileBytes(tiles))); }
