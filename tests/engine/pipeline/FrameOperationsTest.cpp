// Frame operations that need no host: the 16-bit range rule, the colour gains,
// the frame size, the sub-frame count and the unmultiply.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <vector>

#include "engine/FlareEngine.h"
#include "engine/FrameRender.h"
#include "engine/FrameSetup.h"
#include "engine/GlobalData.h"

namespace {

// A 16-bit ARGB image of w x h pixels with padded rows.
struct Deep {
  Deep(int32_t w, int32_t h) : width(w), height(h), rowBytes(w * 8 + 8), bytes(size_t(rowBytes) * h) {}
  uint16_t Get(int32_t x, int32_t y, int c) const {
    uint16_t v;
    std::memcpy(&v, bytes.data() + y * rowBytes + x * 8 + c * 2, 2);
    return v;
  }
  void Set(int32_t x, int32_t y, int c, uint16_t v) {
    std::memcpy(bytes.data() + y * rowBytes + x * 8 + c * 2, &v, 2);
  }
  int32_t width, height, rowBytes;
  std::vector<uint8_t> bytes;
};

TEST(RangeRuleTest, RoundTripOfUntouchedValues) {
  const struct { uint16_t host, expanded, back; } rows[] = {
      {0, 0, 0}, {1, 1, 0}, {100, 199, 99}, {16384, 32767, 16383}, {32767, 65533, 32766},
      {32768, 65535, 32768}};
  Deep image(6, 2);
  for (int x = 0; x < 6; ++x)
    for (int c = 0; c < 4; ++c) image.Set(x, 0, c, rows[x].host), image.Set(x, 1, c, 7);
  // Only the first row is in the rectangle.
  ScaleDeepRangeUp(image.bytes.data(), image.rowBytes, 6, 1);
  for (int x = 0; x < 6; ++x) {
    EXPECT_EQ(image.Get(x, 0, 0), rows[x].host) << "alpha is left alone";
    for (int c = 1; c < 4; ++c) EXPECT_EQ(image.Get(x, 0, c), rows[x].expanded) << x;
  }
  ScaleDeepRangeDown(image.bytes.data(), image.rowBytes, 6, 1);
  for (int x = 0; x < 6; ++x) {
    for (int c = 1; c < 4; ++c) EXPECT_EQ(image.Get(x, 0, c), rows[x].back) << x;
    for (int c = 0; c < 4; ++c) EXPECT_EQ(image.Get(x, 1, c), 7) << "outside the rectangle";
  }
}

struct ColourCase {
  const char* what;
  HostPixel8 colour;  // alpha, red, green, blue
  HostPixel8 s8;
  HostPixel16 s16;
  int type;
  float gain8, gain16;           // brightness and each gain over its tint
  float tint8[3], tint16[3];
};

TEST(FlareColourTest, GainsAndTintsByObscurationType) {
  const float b = 0.8f;
  const ColourCase cases[] = {
      {"none", {255, 200, 100, 50}, {255, 255, 255, 255}, {32768, 32768, 32768, 32768}, 0,
       b, b, {1.0f, 0.5f, 0.25f}, {1.0f, 0.5f, 0.25f}},
      {"RGB", {255, 200, 100, 50}, {0, 128, 255, 0}, {0, 16384, 32768, 0}, 1,
       b, b, {100.0f / 100, 99.0f / 100, 0.0f}, {1.0f, 1.0f, 0.0f}},
      {"Alpha opaque", {255, 200, 100, 50}, {255, 9, 9, 9}, {32768, 9, 9, 9}, 2,
       0.0f, 0.0f, {1.0f, 0.5f, 0.25f}, {1.0f, 0.5f, 0.25f}},
      {"Alpha half", {255, 200, 100, 50}, {51, 9, 9, 9}, {8192, 9, 9, 9}, 2,
       204 * (1.0f / 255.0f) * b, 24576 / 32768.0f * b, {1.0f, 0.5f, 0.25f}, {1.0f, 0.5f, 0.25f}},
      {"RGB + Alpha", {255, 200, 100, 50}, {51, 128, 255, 0}, {8192, 16384, 32768, 0}, 3,
       204 * (1.0f / 255.0f) * b, 24576 / 32768.0f * b, {1.0f, 0.99f, 0.0f}, {1.0f, 1.0f, 0.0f}},
      {"inverted alpha clear", {255, 200, 100, 50}, {0, 9, 9, 9}, {0, 9, 9, 9}, 4,
       0.0f, 0.0f, {1.0f, 0.5f, 0.25f}, {1.0f, 0.5f, 0.25f}},
      {"inverted alpha", {255, 200, 100, 50}, {51, 9, 9, 9}, {8192, 9, 9, 9}, 4,
       51 * (1.0f / 255.0f) * b, 8192 / 32768.0f * b, {1.0f, 0.5f, 0.25f}, {1.0f, 0.5f, 0.25f}},
      // Alpha 3: (255 - 3) x (1/255) x brightness, in this order, differs in
      // the last bit from 252 x ((1/255) x brightness); likewise 3 x ... below.
      {"Alpha 3", {255, 200, 100, 50}, {3, 9, 9, 9}, {3, 9, 9, 9}, 2,
       252 * (1.0f / 255.0f) * b, 32765 / 32768.0f * b, {1.0f, 0.5f, 0.25f}, {1.0f, 0.5f, 0.25f}},
      {"inverted alpha 3", {255, 200, 100, 50}, {3, 9, 9, 9}, {3, 9, 9, 9}, 4,
       3 * (1.0f / 255.0f) * b, 3 / 32768.0f * b, {1.0f, 0.5f, 0.25f}, {1.0f, 0.5f, 0.25f}},
      // A black colour draws white at 8 bits and nothing at 16.
      {"black", {255, 0, 0, 0}, {255, 255, 255, 255}, {32768, 32768, 32768, 32768}, 0,
       b, b, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},
      {"black sample, RGB", {255, 200, 100, 50}, {255, 0, 0, 0}, {32768, 0, 0, 0}, 1,
       b, b, {1.0f, 1.0f, 1.0f}, {0.0f, 0.0f, 0.0f}},
  };
  FlareEngine& engine = Engine();
  for (const auto& c : cases) {
    for (bool deep : {false, true}) {
      FrameContext context{};
      engine.BindFrameContext(&context);
      if (deep)
        engine.SetFlareColour16(c.colour, c.s16, c.type, b);
      else
        engine.SetFlareColour8(c.colour, c.s8, c.type, b);
      const float gain = deep ? c.gain16 : c.gain8;
      const float* tint = deep ? c.tint16 : c.tint8;
      SCOPED_TRACE(std::string(c.what) + (deep ? " 16" : " 8"));
      // Exact: the expected values follow the order of the products in single
      // precision, which a reordering would change in the last bit.
      EXPECT_EQ(context.brightness, gain);
      EXPECT_EQ(context.tintR, tint[0]);
      EXPECT_EQ(context.tintG, tint[1]);
      EXPECT_EQ(context.tintB, tint[2]);
      EXPECT_EQ(context.gainR, tint[0] * gain);
      EXPECT_EQ(context.gainG, tint[1] * gain);
      EXPECT_EQ(context.gainB, tint[2] * gain);
    }
  }
  engine.BindFrameContext(nullptr);
}

TEST(FrameSizeTest, DownsampleKeyGAndTheOutputLimit) {
  struct Case {
    const char* what;
    int32_t layerW, layerH;
    HostRational dx, dy;
    const char* appl;
    int32_t outW, outH;
    int16_t w, h;
  };
  const Case cases[] = {
      {"full size", 640, 480, {1, 1}, {1, 1}, "FXTC", 640, 480, 640, 480},
      {"half", 640, 480, {1, 2}, {1, 3}, "FXTC", 320, 160, 320, 160},
      {"truncated", 641, 481, {1, 2}, {1, 2}, "FXTC", 320, 240, 320, 240},
      {"KeyG takes the output", 640, 480, {1, 2}, {1, 2}, "KeyG", 600, 400, 600, 400},
      {"larger than the output", 640, 480, {1, 1}, {1, 1}, "FXTC", 100, 50, 100, 50},
      {"negative layer", -5, 480, {1, 1}, {1, 1}, "FXTC", 100, 50, 0, 50},
  };
  for (const auto& c : cases) {
    HostInData in{};
    in.width = c.layerW;
    in.height = c.layerH;
    in.downsampleX = c.dx;
    in.downsampleY = c.dy;
    std::memcpy(in.applId, c.appl, 4);
    HostWorld out{};
    out.width = c.outW;
    out.height = c.outH;
    const FrameSize size = ComputeFrameSize(&in, &out);
    EXPECT_EQ(size.width, c.w) << c.what;
    EXPECT_EQ(size.height, c.h) << c.what;
  }
}

TEST(SubFrameCountTest, ByTravelAndQuality) {
  const struct { float travel; bool hq; int32_t n; } rows[] = {
      {0.0f, false, 3}, {0.0f, true, 4}, {23.9f, false, 3}, {32.0f, false, 4}, {40.0f, false, 5},
      {1000.0f, false, 8}, {15.0f, true, 5}, {40.0f, true, 13}, {48.0f, true, 16},
      {1e30f, true, 16}};
  for (const auto& r : rows) EXPECT_EQ(SubFrameCount(r.travel, r.hq), r.n) << r.travel << " " << r.hq;
}

// The travel is measured in single precision: for the first row a correctly
// rounded distance is exactly 24 and would give 8 sub-frames.
TEST(SubFrameCountTest, TravelOfTheLightWhileTheShutterIsOpen) {
  const struct { float x0, y0, x1, y1; int32_t shutter; bool hq; float travel; int32_t n; } rows[] = {
      {0.0f, 0.0f, 0x1.a88726p+3f, 20.0f, 65536, true, 23.9999981f, 7},
      {10.0f, 5.0f, 40.0f, 45.0f, 32768, false, 25.0f, 3},
      {10.0f, 5.0f, 40.0f, 45.0f, 3 * 65536, true, 150.0f, 16},
      {7.5f, 7.5f, 7.5f, 7.5f, 65536, true, 0.0f, 4}};
  for (const auto& r : rows) {
    const float travel = LightTravel(r.x0, r.y0, r.x1, r.y1, r.shutter);
    EXPECT_EQ(travel, r.travel) << r.x1 << "," << r.y1;
    EXPECT_EQ(SubFrameCount(travel, r.hq), r.n) << r.x1 << "," << r.y1;
  }
}

TEST(UnmultiplyTest, WorkedPixelsAtBothDepths) {
  std::vector<uint8_t> table(kTableEntries);
  BuildUnmultiplyTable(table.data());

  uint8_t pixels8[] = {255, 128, 64, 0, 200, 0, 0, 0, 255, 255, 255, 255};
  FrameContext c{};
  c.pixels = pixels8;
  c.width = 3;
  c.height = 1;
  c.rowBytes = sizeof pixels8;
  EXPECT_FALSE(UnmultiplyOutput(c, nullptr, false));
  ASSERT_TRUE(UnmultiplyOutput(c, table.data(), false));
  const uint8_t expected8[] = {127, 255, 128, 0, 0, 0, 0, 0, 254, 255, 255, 255};
  EXPECT_EQ(0, std::memcmp(pixels8, expected8, sizeof pixels8));

  Deep image(3, 2);
  const uint16_t in16[3][4] = {{32768, 16384, 8192, 0}, {20000, 0, 0, 0}, {32768, 32768, 100, 32768}};
  for (int x = 0; x < 3; ++x)
    for (int ch = 0; ch < 4; ++ch) image.Set(x, 1, ch, in16[x][ch]);
  c.pixels = image.bytes.data();
  c.rowBytes = image.rowBytes + 3;  // rows are rowBytes rounded down to 8 apart
  c.height = 2;
  ASSERT_TRUE(UnmultiplyOutput(c, nullptr, true));
  const uint16_t out16[3][4] = {{16384, 32768, 16384, 0}, {0, 0, 0, 0}, {32768, 32768, 100, 32768}};
  for (int x = 0; x < 3; ++x)
    for (int ch = 0; ch < 4; ++ch) EXPECT_EQ(image.Get(x, 1, ch), out16[x][ch]) << x << "," << ch;
}

}  // namespace

namespace {

// The range rule over every 16-bit value against its integer definition.
TEST(RangeRuleTest, EveryValueMatchesTheDefinition) {
  // An odd width, so the last pixel of the row goes its own way too.
  for (bool up : {true, false}) {
    Deep image(65537, 1);
    for (int32_t x = 0; x < 65537; ++x)
      for (int c = 0; c < 4; ++c) image.Set(x, 0, c, uint16_t(x + c));
    if (up)
      ScaleDeepRangeUp(image.bytes.data(), image.rowBytes, 65537, 1);
    else
      ScaleDeepRangeDown(image.bytes.data(), image.rowBytes, 65537, 1);
    for (int32_t x = 0; x < 65537; ++x) {
      ASSERT_EQ(image.Get(x, 0, 0), uint16_t(x)) << "alpha";
      for (int c = 1; c < 4; ++c) {
        const uint32_t v = uint16_t(x + c);
        const uint32_t expected = up ? std::min<uint32_t>(v * 65535 / 32768, 65535) : (v << 15) / 65535;
        ASSERT_EQ(image.Get(x, 0, c), expected) << (up ? "up " : "down ") << v;
      }
    }
  }
}

}  // namespace

namespace {

// 16-bit unmultiply against its integer definition over a spread of colours.
TEST(UnmultiplyTest, SixteenBitsMatchesTheDefinitionOverManyPixels) {
  Deep image(4096, 16);
  uint32_t seed = 1;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 4096; ++x) {
      const uint32_t m = y == 0 ? uint32_t(x) * 8 + 1 : next() % 32769;  // row 0: every 8th m
      image.Set(x, y, 0, uint16_t(next() % 32769));
      image.Set(x, y, 1, uint16_t(m));
      image.Set(x, y, 2, uint16_t(m ? next() % (m + 1) : 0));
      image.Set(x, y, 3, uint16_t(m ? m - next() % (m + 1) : 0));
    }
  const Deep before = image;
  FrameContext c{};
  c.pixels = image.bytes.data();
  c.width = 4096;
  c.height = 16;
  c.rowBytes = image.rowBytes;
  ASSERT_TRUE(UnmultiplyOutput(c, nullptr, true));
  for (int32_t y = 0; y < 16; ++y)
    for (int32_t x = 0; x < 4096; ++x) {
      uint32_t p[4];
      for (int ch = 0; ch < 4; ++ch) p[ch] = before.Get(x, y, ch);
      const uint32_t m = std::max({p[1], p[2], p[3]});
      ASSERT_EQ(image.Get(x, y, 0), (p[0] * m) >> 15) << x << "," << y;
      for (int ch = 1; ch < 4; ++ch)
        ASSERT_EQ(image.Get(x, y, ch), m ? (p[ch] << 15) / m : 0) << x << "," << y << "," << ch;
    }
}

}  // namespace

namespace {

// 16-bit unmultiply over the whole 16-bit range, where the quotient lands on
// or next to a whole number, and at widths that leave pixels past a multiple
// of eight; every result against the integer definition.
TEST(UnmultiplyTest, SixteenBitsExactAtWholeQuotientsAndRowEnds) {
  uint32_t seed = 7;
  auto next = [&seed] { return (seed = seed * 1103515245u + 12345u) >> 8; };
  // Colours whose (c << 15) / m is whole or just off it, for m in 1..65535.
  std::vector<std::array<uint16_t, 4>> pixels;
  for (uint32_t m = 0; m <= 65535; ++m) {
    const uint32_t k = m ? next() % 32769 : 0;
    const uint32_t exact = (k * m + 32767) / 32768;  // smallest c with (c << 15) >= k m
    for (uint32_t c : {exact, exact ? exact - 1 : 0u, std::min(exact + 1, m)})
      pixels.push_back({uint16_t(next()), uint16_t(m), uint16_t(std::min(c, m)),
                        uint16_t(m ? next() % (m + 1) : 0)});
  }
  pixels.push_back({65535, 65535, 65535, 65535});
  pixels.push_back({65535, 1, 0, 1});
  pixels.push_back({1, 0, 0, 0});
  for (const int32_t width : {1, 7, 8, 9, 15, 17, 4099}) {
    // The frame height is 16 bits: narrow frames take the first pixels only.
    const int32_t height =
        int32_t(std::min<size_t>((pixels.size() + size_t(width) - 1) / size_t(width), 2048));
    Deep image(width, height);
    // The largest colour goes round red, green and blue.
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i)
      for (int ch = 0; ch < 4; ++ch)
        image.Set(int32_t(i % size_t(width)), int32_t(i / size_t(width)), ch,
                  pixels[i % pixels.size()][ch ? 1 + (size_t(ch) - 1 + i) % 3 : 0]);
    const Deep before = image;
    FrameContext c{};
    c.pixels = image.bytes.data();
    c.width = width;
    c.height = height;
    c.rowBytes = image.rowBytes;
    ASSERT_TRUE(UnmultiplyOutput(c, nullptr, true));
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) {
        uint32_t p[4];
        for (int ch = 0; ch < 4; ++ch) p[ch] = before.Get(x, y, ch);
        const uint32_t m = std::max({p[1], p[2], p[3]});
        ASSERT_EQ(image.Get(x, y, 0), uint16_t((p[0] * m) >> 15)) << width << ": " << x << "," << y;
        for (int ch = 1; ch < 4; ++ch)
          ASSERT_EQ(image.Get(x, y, ch), m ? (p[ch] << 15) / m : 0)
              << width << ": " << x << "," << y << "," << ch;
      }
    // The padding past each row is left alone.
    for (int32_t y = 0; y < height; ++y)
      for (int32_t b = width * 8; b < image.rowBytes; ++b)
        ASSERT_EQ(image.bytes[size_t(y * image.rowBytes + b)], 0) << width;
  }
}

}  // namespace

namespace {

// The range rule and the unmultiply in one pass against the two steps one
// after the other: every 16-bit value, widths around the eight-pixel steps,
// rows a multiple of 8 bytes apart and not.
TEST(UnmultiplyTest, RangeDownAndUnmultiplyInOnePassMatchesTheTwoSteps) {
  const struct { int32_t width, height, pad; } cases[] = {
      {1, 3, 8}, {7, 5, 0}, {8, 2, 16}, {9, 4, 8}, {17, 3, 3}, {4099, 17, 8}, {4099, 17, 5}};
  for (const auto& k : cases) {
    SCOPED_TRACE(std::to_string(k.width) + " wide, " + std::to_string(k.pad) + " bytes after");
    const int32_t rowBytes = k.width * 8 + k.pad;
    std::vector<uint8_t> fused(size_t(rowBytes) * size_t(k.height) + 8);
    uint32_t seed = 3;
    for (size_t i = 0; i + 1 < fused.size(); i += 2) {
      seed = seed * 1103515245u + 12345u;
      // Every value in turn, with the ends of the range often.
      const uint32_t pick = (seed >> 8) % 8;
      const uint16_t v = pick == 0 ? 65535 : pick == 1 ? 65534 : pick == 2 ? 0
                                                               : uint16_t(i / 2 * 7 + (seed >> 16));
      std::memcpy(&fused[i], &v, 2);
    }
    std::vector<uint8_t> twoSteps = fused;
    FrameContext c{};
    c.width = int16_t(k.width);
    c.height = int16_t(k.height);
    c.rowBytes = rowBytes;
    c.pixels = twoSteps.data();
    ScaleDeepRangeDown(twoSteps.data(), rowBytes, k.width, k.height);
    ASSERT_TRUE(UnmultiplyOutput(c, nullptr, true));
    c.pixels = fused.data();
    ScaleDeepRangeDownAndUnmultiply(c);
    for (size_t i = 0; i < fused.size(); ++i)
      ASSERT_EQ(fused[i], twoSteps[i]) << "byte " << i << ", row " << i / size_t(rowBytes);
  }
}

}  // namespace

namespace {

// 8-bit unmultiply, four pixels at a time, against the table read plainly:
// every pair of largest colour m and colour c <= m, the largest colour going
// round red, green and blue, at widths that leave pixels past a multiple of
// four and with padded rows left alone.
TEST(UnmultiplyTest, EightBitsMatchesTheTableForEveryColourPair) {
  std::vector<uint8_t> table(kTableEntries);
  BuildUnmultiplyTable(table.data());
  std::vector<std::array<uint8_t, 4>> pixels;
  for (uint32_t m = 0; m < 256; ++m)
    for (uint32_t c = 0; c <= m; ++c)
      pixels.push_back({uint8_t((m * 7 + c * 13) & 255), uint8_t(m), uint8_t(c),
                        uint8_t(m - c / 2)});
  for (const int32_t width : {1, 3, 4, 5, 7, 17, 4099}) {
    // The frame height is 16 bits: narrow frames take the first pixels only.
    const int32_t height =
        int32_t(std::min<size_t>((pixels.size() + size_t(width) - 1) / size_t(width), 2048));
    const int64_t rowBytes = int64_t{width} * 4 + 5;
    std::vector<uint8_t> image(size_t(rowBytes) * size_t(height), 0xA5);
    for (size_t i = 0; i < size_t(width) * size_t(height); ++i) {
      const auto& p = pixels[i % pixels.size()];
      uint8_t* at = image.data() + int64_t(i / size_t(width)) * rowBytes + int64_t(i % size_t(width)) * 4;
      at[0] = p[0];
      for (int ch = 1; ch < 4; ++ch) at[ch] = p[1 + (size_t(ch) - 1 + i) % 3];
    }
    std::vector<uint8_t> want = image;
    for (int32_t y = 0; y < height; ++y)
      for (int32_t x = 0; x < width; ++x) {
        uint8_t* p = want.data() + y * rowBytes + x * 4;
        const uint32_t m = std::max({p[1], p[2], p[3]});
        p[0] = uint8_t((p[0] * m) >> 8);
        for (int ch = 1; ch < 4; ++ch) p[ch] = table[256 * m + p[ch]];
      }
    FrameContext c{};
    c.pixels = image.data();
    c.width = width;
    c.height = height;
    c.rowBytes = rowBytes;
    ASSERT_TRUE(UnmultiplyOutput(c, table.data(), false));
    ASSERT_EQ(image, want) << "width " << width;
  }
}

}  // namespace
