// Motion-blur tiles: their geometry, and accumulate, average and composite
// against a plain model of the same arithmetic.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "engine/FrameRender.h"
#include "engine/GlobalData.h"
#include "engine/Maths.h"

namespace {

TEST(BlurTilesTest, TileSizeByFrameBytes) {
  // F is the frame's size in bytes. Once 3 F passes 0x100000 = 1048576, each side is cut to at
  // most 256, and a shorter side keeps its length: 10 x 30000 at 4 bytes gives 3600000 and tiles
  // of 10 x 256.
  const struct { int16_t h, w, bpp, tileH, tileW; } cases[] = {
      {480, 640, 3, 256, 256},   // 3 x 640 x 480 x 3 bytes: above 0x100000
      {100, 200, 3, 100, 200},   // below: one tile
      {100, 200, 8, 100, 200},
      {364, 320, 3, 364, 320},   // 3 F = 1048320, just below the limit
      {365, 320, 3, 256, 256},   // 3 F = 1051200, just above
      {32767, 32767, 8, 256, 256},  // 3 F passes 32 bits
      {10, 30000, 4, 10, 256},
  };
  for (const auto& c : cases) {
    BlurTiles tiles;
    ASSERT_TRUE(AllocBlurTiles(tiles, c.h, c.w, c.bpp)) << c.h << "x" << c.w;
    EXPECT_EQ(tiles.tileHeight, c.tileH) << c.h << "x" << c.w;
    EXPECT_EQ(tiles.tileWidth, c.tileW) << c.h << "x" << c.w;
    EXPECT_EQ(tiles.tileRowBytes, c.tileW * c.bpp);
    // One block holds both buffers, sums first. A sum takes twice the bytes of its sample, so the
    // tile starts after two tile sizes.
    EXPECT_EQ(tiles.tilePixels - tiles.accumulator, 2 * c.tileW * c.tileH * c.bpp);
    // Covers the sums and the tile pixels, three tile sizes in all, sampling every 997th byte to
    // keep the large cases quick.
    for (int64_t i = 0; i < 3 * int64_t{c.tileW} * c.tileH * c.bpp; i += 997)
      ASSERT_EQ(tiles.accumulator[i], 0) << "zero-filled";
    FreeBlurTiles(tiles);
    EXPECT_EQ(tiles.accumulator, nullptr);
  }
}

// A tile of 5 x 3 pixels in a 7-pixel-wide tile buffer, clipped at (40, 20).
struct TileCase {
  // bits is the depth of one channel. 3 or 6 bytes per pixel mean three channels, 4 or 8 mean
  // four.
  int16_t bits, bpp;
};

// The clip rectangle is in output coordinates, while pixels points at the tile's first byte.
// Output pixel (40, 20) is therefore tile pixel (0, 0).
FrameContext SubFrame(BlurTiles& tiles, const TileCase& c, const uint8_t* screen) {
  FrameContext sub{};
  sub.bits = c.bits;
  sub.bytesPerPixel = c.bpp;
  // Rows are 7 pixels apart although the clip is 5 wide, so stepping by the clip width would read
  // the wrong values.
  sub.rowBytes = tiles.tileRowBytes;
  sub.pixels = tiles.tilePixels;
  sub.clipLeft = 40;
  sub.clipRight = 45;
  sub.clipTop = 20;
  sub.clipBottom = 23;
  sub.screenTable = screen;
  return sub;
}

TEST(BlurTilesTest, AccumulateAverageCompositeMatchTheModel) {
  std::vector<uint8_t> screen(kTableEntries);
  BuildScreenTable(screen.data());
  std::mt19937 random(3);
  const TileCase cases[] = {{8, 3}, {8, 4}, {16, 6}, {16, 8}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.bits) + " bits, " + std::to_string(c.bpp) + " bytes");
    const bool deep = c.bits == 16;
    const int channels = (c.bpp == 3 || c.bpp == 6) ? 3 : 4;
    // Deep samples span 0..65535 with three channels but only 0..32768 with four, and the
    // composite arithmetic below differs accordingly.
    const uint32_t top = deep ? (c.bpp == 6 ? 65535 : 32768) : 255;
    BlurTiles tiles;
    // A 4 x 7 frame is far below the tiling limit, so the tile is the whole frame. One row and two
    // columns stay outside the clip.
    ASSERT_TRUE(AllocBlurTiles(tiles, 4, 7, c.bpp));
    FrameContext sub = SubFrame(tiles, c, screen.data());
    const int n = 5;
    const size_t values = size_t(7) * 4 * channels;  // the whole tile buffer
    auto tileValue = [&](size_t i) -> uint32_t {
      // Copied with memcpy because the buffer is addressed as bytes, which avoids an aliased or
      // misaligned 16-bit read.
      if (deep) { uint16_t v; std::memcpy(&v, tiles.tilePixels + 2 * i, 2); return v; }
      return tiles.tilePixels[i];
    };
    auto setTile = [&](size_t i, uint32_t v) {
      if (deep) { const auto w = uint16_t(v); std::memcpy(tiles.tilePixels + 2 * i, &w, 2); }
      else tiles.tilePixels[i] = uint8_t(v);
    };
    std::vector<uint32_t> sums(values, 0);
    // This test uses AccumulateTile from the first sub-frame on. It adds to what is there, so the
    // sums must start at zero.
    ClearAccumulator(tiles);
    for (int k = 0; k < n; ++k) {
      ClearTile(tiles);
      for (size_t i = 0; i < values; ++i) setTile(i, random() % (top + 1));
      for (size_t i = 0; i < values; ++i) {
        const size_t row = i / (7 * channels), col = i % (7 * channels);
        // The whole tile is filled, but only values inside the clip are summed. The model has to
        // read them before AccumulateTile, which clears them.
        if (row < 3 && col < size_t(5 * channels)) sums[i] += tileValue(i);
      }
      AccumulateTile(tiles, sub);
    }
    // AverageTile adds the tile's own contents before dividing. All five sub-frames are already
    // accumulated and the clip area is clear by now, so it adds nothing here.
    AverageTile(tiles, n, sub);
    for (size_t i = 0; i < values; ++i) {
      const size_t row = i / (7 * channels), col = i % (7 * channels);
      if (row < 3 && col < size_t(5 * channels)) {
        // The average truncates: a sum of 14 over 5 sub-frames gives 2.
        ASSERT_EQ(tileValue(i), sums[i] / n) << "value " << i;
      }
    }

    // Composite onto a 50 x 25 output; only the clip rectangle's colour changes.
    const int32_t outBpp = deep ? 8 : 4, outRow = 50 * outBpp;
    std::vector<uint8_t> output(size_t(outRow) * 25);
    for (auto& b : output) b = uint8_t(random());
    if (deep)  // keep the host range or the 0..65535 range of the CPU path
      for (size_t i = 0; i < output.size(); i += 2) {
        uint16_t v = uint16_t(random() % (top + 1));
        std::memcpy(&output[i], &v, 2);
      }
    const std::vector<uint8_t> before = output;
    CompositeTile(output.data(), outRow, sub);
    for (int32_t y = 0; y < 25; ++y)
      for (int32_t x = 0; x < 50; ++x)
        for (int ch = 0; ch < 4; ++ch) {
          // Channel 0 of the output has to stay untouched even inside the clip rectangle.
          const bool inside = x >= 40 && x < 45 && y >= 20 && y < 23 && ch > 0;
          const size_t o = size_t(y) * outRow + size_t(x) * outBpp;
          uint32_t was, now;
          if (deep) {
            uint16_t a, b;
            std::memcpy(&a, &before[o + 2 * ch], 2);
            std::memcpy(&b, &output[o + 2 * ch], 2);
            was = a, now = b;
          } else {
            was = before[o + ch], now = output[o + ch];
          }
          if (!inside) {
            ASSERT_EQ(now, was) << x << "," << y << "," << ch;
            continue;
          }
          // Takes the clip origin off to get tile coordinates. A three-channel tile has no channel
          // 0, so output channels 1..3 read its channels 0..2. For x = 41, y = 21, ch = 2 this
          // gives 21 + 3 + 1 = 25.
          const size_t t = size_t(y - 20) * 7 * channels + size_t(x - 40) * channels +
                           size_t(channels == 3 ? ch - 1 : ch);
          const uint32_t v = tileValue(t);
          // All three cases screen the tile over the old output. In the four-channel deep case
          // 32768 stands for full, so 16384 over 16384 gives 32768 - 8192 = 24576. The largest
          // product, 2 to the 30th, still fits 32 bits.
          uint32_t expected;
          if (!deep) expected = screen[was + 256 * v];
          else if (channels == 3) expected = Screen16(uint16_t(was), uint16_t(v));
          else expected = 32768 - (((32768 - was) * (32768 - v)) >> 15);
          ASSERT_EQ(now, expected) << x << "," << y << "," << ch;
        }
    FreeBlurTiles(tiles);
  }
}

// The sequence of a blurred tile: the first sub-frame starts the sums over
// whatever the accumulator held, the middle ones add, the last is added as
// the tile is averaged; each leaves the clip rectangle of the tile cleared.
// Clip widths leave every remainder of the 16-byte and 64-byte blocks; drawn
// values are sparse (whole empty blocks), at the sample's maximum, or random.
TEST(BlurTilesTest, SubFrameSequenceAveragesAsPlainSums) {
  struct SequenceCase {
    int16_t bits, bpp, clipWidth;
  };
  // Widths are in pixels, and the row bytes are what meet the block sizes: 21 pixels of 3 bytes
  // are 63, one short of a 64-byte block, and 11 pixels of 6 bytes are 66, two past it.
  const SequenceCase cases[] = {{8, 3, 1},  {8, 3, 21}, {8, 3, 40}, {8, 4, 13}, {8, 4, 37},
                                {16, 6, 1}, {16, 6, 11}, {16, 6, 40}, {16, 8, 5}, {16, 8, 39}};
  std::mt19937 random(11);
  for (const auto& c : cases)
    for (int n = 1; n <= 17; ++n) {
      SCOPED_TRACE(std::to_string(c.bits) + " bits, " + std::to_string(c.bpp) + " bytes, clip " +
                   std::to_string(c.clipWidth) + ", n " + std::to_string(n));
      const bool deep = c.bits == 16;
      const int channels = (c.bpp == 3 || c.bpp == 6) ? 3 : 4;
      // Unlike the composite test, four-channel deep samples use the full 16 bits here. Seventeen
      // maxima make 1114095, which needs a 32-bit sum; at 8 bits 17 * 255 = 4335 fits 16 bits.
      const uint32_t top = deep ? 65535 : 255;
      // The tile has one row more than the clip rectangle, so writing past the last clipped row is
      // noticed.
      constexpr int kW = 40, kH = 4, kRows = 3;
      BlurTiles tiles;
      ASSERT_TRUE(AllocBlurTiles(tiles, kH, kW, c.bpp));
      FrameContext sub{};
      sub.bits = c.bits;
      sub.bytesPerPixel = c.bpp;
      sub.rowBytes = tiles.tileRowBytes;
      sub.pixels = tiles.tilePixels;
      sub.clipLeft = 100;
      sub.clipRight = int16_t(100 + c.clipWidth);
      sub.clipTop = 7;
      sub.clipBottom = 7 + kRows;
      const size_t values = size_t(kW) * kH * channels;
      const size_t used = size_t(c.clipWidth) * channels;
      auto inside = [&](size_t i) { return i / (kW * channels) < kRows && i % (kW * channels) < used; };
      auto get = [&](size_t i) -> uint32_t {
        if (!deep) return tiles.tilePixels[i];
        uint16_t v;
        std::memcpy(&v, tiles.tilePixels + 2 * i, 2);
        return v;
      };
      auto set = [&](size_t i, uint32_t v) {
        if (!deep) {
          tiles.tilePixels[i] = uint8_t(v);
          return;
        }
        const auto w = uint16_t(v);
        std::memcpy(tiles.tilePixels + 2 * i, &w, 2);
      };
      // Left over from an earlier tile: the first sub-frame must not add to it.
      for (uint8_t* a = tiles.accumulator; a < tiles.tilePixels; ++a) *a = uint8_t(random());
      std::vector<uint32_t> sums(values, 0);
      for (int k = 0; k < n; ++k) {
        // Pattern 0 leaves the sub-frame empty, 1 fills it with the maximum and 2 with random
        // values. Pattern 3 draws 24 values and then leaves 48 empty, which gives whole 16-byte
        // blocks of zeros between drawn ones.
        const int pattern = int(random() % 4);
        for (size_t i = 0; i < values; ++i) {
          uint32_t v = 0;
          if (inside(i)) {
            if (pattern == 1) v = top;
            else if (pattern == 2) v = random() % (top + 1);
            else if (pattern == 3 && (i / 24) % 3 == 0) v = random() % (top + 1);
          }
          set(i, v);  // outside the clip rectangle the tile stays clear
          sums[i] += v;
        }
        // A single sub-frame goes straight to AverageTile without StartAccumulator, so the random
        // leftovers have to be cleared by hand or they would be added in.
        if (n == 1) ClearAccumulator(tiles);
        // The last sub-frame must not be accumulated as well, since AverageTile adds it from the
        // tile.
        if (k == n - 1) {
          AverageTile(tiles, n, sub);
          break;
        }
        // StartAccumulator overwrites the old sums, which is why no clearing is needed when n is
        // above 1.
        if (k == 0) StartAccumulator(tiles, sub);
        else AccumulateTile(tiles, sub);
        // The next sub-frame is drawn into the same tile, so anything left here would be counted
        // twice. Values outside the clip were zero from the start, which allows the whole tile to
        // be checked.
        for (size_t i = 0; i < values; ++i) ASSERT_EQ(get(i), 0u) << "sub-frame " << k << ", value " << i;
      }
      for (size_t i = 0; i < values; ++i)
        ASSERT_EQ(get(i), inside(i) ? sums[i] / n : 0u) << "value " << i;
      FreeBlurTiles(tiles);
    }
}

// The average's division against plain division for every sum up to n
// maxima at 8 bits, and at 16 bits a sweep with the sums next to multiples
// of n and at the top, part of each sum in the tile and part accumulated.
TEST(BlurTilesTest, AverageDividesExactly) {
  for (int16_t bits : {8, 16})
    for (int n = 1; n <= 17; ++n) {
      SCOPED_TRACE(std::to_string(bits) + " bits, n " + std::to_string(n));
      const bool deep = bits == 16;
      const uint32_t top = deep ? 65535 : 255;
      std::vector<uint32_t> wanted;
      const uint32_t most = top * uint32_t(n);
      if (!deep) {
        // At most 17 * 255 + 1 = 4336 sums, few enough to test them all.
        for (uint32_t s = 0; s <= most; ++s) wanted.push_back(s);
      } else {
        for (uint32_t s = 0; s <= most; s += 97) wanted.push_back(s);
        // The quotient steps at multiples of n, where an inexact division would first go wrong.
        // Each multiple is tested with its neighbours, and the min keeps m - 1 from wrapping
        // around at m = 0.
        for (uint32_t m = 0; m <= most; m += uint32_t(n) * 4099)
          for (uint32_t d : {0u, 1u, uint32_t(n) - 1})
            if (m + d <= most) wanted.push_back(m + d), wanted.push_back(m - std::min(m, 1u));
        for (uint32_t s = most - std::min<uint32_t>(most, 3000); s <= most; ++s) wanted.push_back(s);
      }
      // Rounds up to full rows of 256 pixels with 3 values each: 4336 sums need 6 rows of 768.
      const auto tileHeight = int16_t((wanted.size() + 3 * 256 - 1) / (3 * 256));
      BlurTiles tiles;
      ASSERT_TRUE(AllocBlurTiles(tiles, tileHeight, 256, deep ? 6 : 3));
      // One tile has to hold every sum. These checks stop the test if the tiling rule has cut it
      // smaller.
      ASSERT_EQ(tiles.tileWidth, 256);
      ASSERT_EQ(tiles.tileHeight, tileHeight);
      FrameContext sub{};
      sub.bits = bits;
      sub.bytesPerPixel = deep ? 6 : 3;
      sub.rowBytes = tiles.tileRowBytes;
      sub.pixels = tiles.tilePixels;
      // The left and top edges stay 0 from the initialisation, so the clip rectangle is the whole
      // tile.
      sub.clipRight = 256;
      sub.clipBottom = tileHeight;
      for (size_t i = 0; i < wanted.size(); ++i) {
        // Splits the sum into a part that fits one sample and a remainder for the accumulator. At
        // 8 bits 1000 becomes 232 in the tile and 768 accumulated; with n = 17 the average is 58.
        const uint32_t inTile = std::min(wanted[i] % (top + 1), wanted[i]);
        const uint32_t summed = wanted[i] - inTile;
        // Sums are stored as 32 bits for deep samples and 16 bits for 8-bit ones, hence the
        // different strides into the accumulator.
        if (deep) {
          const auto t = uint16_t(inTile);
          std::memcpy(tiles.tilePixels + 2 * i, &t, 2);
          std::memcpy(tiles.accumulator + 4 * i, &summed, 4);
        } else {
          tiles.tilePixels[i] = uint8_t(inTile);
          const auto a = uint16_t(summed);
          std::memcpy(tiles.accumulator + 2 * i, &a, 2);
        }
      }
      AverageTile(tiles, n, sub);
      for (size_t i = 0; i < wanted.size(); ++i) {
        uint32_t got = tiles.tilePixels[i];
        if (deep) {
          uint16_t v;
          std::memcpy(&v, tiles.tilePixels + 2 * i, 2);
          got = v;
        }
        ASSERT_EQ(got, wanted[i] / uint32_t(n)) << "sum " << wanted[i];
      }
      FreeBlurTiles(tiles);
    }
}

// The fields that are not animated must come from the start context. sub begins zeroed and end
// holds other values, so 640, 256 and 8 can only be copies of start's.
TEST(BlurTilesTest, LerpMovesOnlyTheAnimatedFields) {
  FrameContext start{}, end{}, sub{};
  start.lightX = 10, end.lightX = 30;
  start.lightY = -4, end.lightY = 4;
  start.phase = 1, end.phase = 2;
  start.scale = 1, end.scale = 3;
  start.brightness = 0.5f, end.brightness = 1.5f;
  start.gainR = 0, end.gainR = 1;
  start.tintB = 1, end.tintB = 0;
  start.width = 640, end.width = 1;
  start.clipLeft = 256, end.clipLeft = 0;
  start.bits = 8, end.bits = 16;
  // At a quarter of the way each animated field is start + (end - start) / 4. For lightY that is
  // -4 + 8 / 4 = -2, and the falling tintB gives 1 - 0.25 = 0.75.
  LerpFrameContext(start, end, sub, 0.25f);
  EXPECT_FLOAT_EQ(sub.lightX, 15);
  EXPECT_FLOAT_EQ(sub.lightY, -2);
  EXPECT_FLOAT_EQ(sub.phase, 1.25f);
  EXPECT_FLOAT_EQ(sub.scale, 1.5f);
  EXPECT_FLOAT_EQ(sub.brightness, 0.75f);
  EXPECT_FLOAT_EQ(sub.gainR, 0.25f);
  EXPECT_FLOAT_EQ(sub.tintB, 0.75f);
  EXPECT_EQ(sub.width, 640);
  EXPECT_EQ(sub.clipLeft, 256);
  EXPECT_EQ(sub.bits, 8);
}

}  // namespace
