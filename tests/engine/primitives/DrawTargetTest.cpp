// What every CPU drawing routine owes the frame: it writes only inside the
// clip rectangle (never alpha), draws a tile exactly as the whole frame, never
// darkens, and reads no profile sample past the profile.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <vector>

#include "TestSupport.h"
#include "engine/GlobalData.h"
#include "engine/RoundDrawing.h"
#include "primitives/ScreenLanes.h"

namespace {

struct Routine {
  const char* name;
  std::function<bool(FrameContext&, float x, float y, float r)> draw;
};

const Routine kRoutines[] = {
    {"DrawDisc", [](FrameContext& c, float x, float y, float r) {
       return DrawDisc(c, {x, y, r}, {}); }},
    {"DrawDiscWide", [](FrameContext& c, float x, float y, float r) {
       return DrawDiscWide(c, {x, y, r}, {}); }},
    {"faded DrawEllipse", [](FrameContext& c, float x, float y, float r) {
       return DrawEllipse(c, {x, y, r, 0.6f, 33.0f, false}, {}, EllipseFade::Of(0.8f, 0.0f)); }},
    {"faded DrawEllipse wide", [](FrameContext& c, float x, float y, float r) {
       return DrawEllipse(c, {x, y, r, 0.8f, -120.0f, true}, {}, EllipseFade::Of(-1.5f, 0.0f)); }},
    {"DrawEllipse", [](FrameContext& c, float x, float y, float r) {
       return DrawEllipse(c, {x, y, r, 0.5f, 71.0f, false}, {}); }},
    {"DrawCausticMesh", [](FrameContext& c, float x, float y, float r) {
       return DrawCausticMesh(c, {x, y, r, 1.2f, 0.4f, 25.0f, 0.6f, 0.8f, false}, {}); }},
    {"DrawCausticMesh wide", [](FrameContext& c, float x, float y, float r) {
       return DrawCausticMesh(c, {x, y, r, 0.5f, 0.2f, -60.0f, 1.7f, 2.0f, true}, {}); }},
};

void FillProfile(GuardedFrame& f, uint32_t seed) {
  std::mt19937 rng(seed);
  const uint32_t top = f.ctx.bits == 16 ? 65535 : 255;
  for (int i = 0; i < f.ctx.profileLength; ++i)
    for (int ch = 0; ch < 3; ++ch) f.SetSample(ch, i, rng() % (top + 1));
}

class DrawTarget : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override { UseCpuPath(); }
  AllocHooks hooks;
};

// A tile of 3- or 6-byte pixels with its own clip rectangle gets exactly the
// pixels of the whole-frame drawing; the element spans the tile's corner.
TEST_P(DrawTarget, TileMatchesWholeFrame) {
  const int bits = GetParam();
  for (const Routine& r : kRoutines) {
    SCOPED_TRACE(r.name);
    GuardedFrame whole(96, 80, bits);
    FillProfile(whole, 7);
    GuardedFrame tile(96, 80, bits, bits == 16 ? 6 : 3);
    tile.profile = whole.profile;
    tile.ClipTo(40, 24, 72, 56);
    for (GuardedFrame* f : {&whole, &tile})
      for (int y = f->ctx.clipTop; y < f->ctx.clipBottom; ++y)
        for (int x = f->ctx.clipLeft; x < f->ctx.clipRight; ++x)
          for (int ch = 0; ch < 3; ++ch) f->Set(x, y, ch, (x * 5 + y * 3 + ch * 11) % 200);
    ASSERT_TRUE(r.draw(whole.ctx, 38.0f, 30.0f, 14.0f));
    ASSERT_TRUE(r.draw(tile.ctx, 38.0f, 30.0f, 14.0f));
    EXPECT_TRUE(whole.GuardsIntact());
    EXPECT_TRUE(tile.GuardsIntact());
    int changed = 0;
    for (int y = 24; y < 56; ++y)
      for (int x = 40; x < 72; ++x)
        for (int ch = 0; ch < 3; ++ch) {
          const uint32_t before = (x * 5 + y * 3 + ch * 11) % 200;
          ASSERT_EQ(tile.At(x, y, ch), whole.At(x, y, ch)) << x << "," << y;
          ASSERT_GE(tile.At(x, y, ch), before) << "darkened at " << x << "," << y;
          changed += tile.At(x, y, ch) != before;
        }
    EXPECT_GT(changed, 0);
  }
}

// A frame whose profile is shorter than the element's reach (76 samples in
// an exact-size block): nothing is read past it, and every pixel whose
// sample lies beyond it is left as it was (8 bits).
TEST_P(DrawTarget, ShortProfileReadsAsBlackBeyondItsEnd) {
  const int bits = GetParam();
  for (const Routine& r : kRoutines) {
    SCOPED_TRACE(r.name);
    GuardedFrame f(64, 64, bits);
    f.SetScale(0.02f);
    ASSERT_EQ(f.ctx.profileLength, 66);
    FillProfile(f, 3);
    ASSERT_TRUE(r.draw(f.ctx, 32.0f, 32.0f, 40.0f));
    EXPECT_TRUE(f.GuardsIntact());
    if (bits == 8) {
      EXPECT_EQ(f.At(0, 0, 0), 0u);  // sample far past the profile
    }
  }
}

// Centres and sizes far outside anything a frame holds draw without overflow.
TEST_P(DrawTarget, FarCentresAndHugeSizes) {
  const int bits = GetParam();
  const float spots[][3] = {{1e9f, -1e9f, 10}, {30, 30, 1e9f}, {-40000, 20, 40050}, {20, 20, 30000},
                            {NAN, 20, 10}, {20, INFINITY, 10}};
  for (const Routine& r : kRoutines) {
    SCOPED_TRACE(r.name);
    for (const auto& s : spots) {
      GuardedFrame f(48, 40, bits);
      FillProfile(f, 5);
      EXPECT_TRUE(r.draw(f.ctx, s[0], s[1], s[2]));
      EXPECT_TRUE(f.GuardsIntact());
      EXPECT_EQ(AllocHooks::Live(), 0);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Depths, DrawTarget, ::testing::Values(8, 16));

#if defined(__SSE2__)
// The register screens of the fills and round primitives equal the screen
// table for every pair of 8-bit levels, and Screen16 over a grid of 16-bit
// pairs with both ends; alpha lanes keep their value.
TEST(ScreenLanes, EqualTheScreenTableAndScreen16) {
  std::vector<uint8_t> table(kTableEntries);
  BuildScreenTable(table.data());
  for (int a = 0; a < 256; ++a) {
    for (int b0 = 0; b0 < 256; b0 += 8) {
      const __m128i pa = _mm_set1_epi16(int16_t(a));
      const __m128i pb = _mm_setr_epi16(int16_t(b0), int16_t(b0 + 1), int16_t(b0 + 2), int16_t(b0 + 3),
                                        int16_t(b0 + 4), int16_t(b0 + 5), int16_t(b0 + 6), int16_t(b0 + 7));
      alignas(16) uint16_t out[8];
      _mm_store_si128(reinterpret_cast<__m128i*>(out), Screen8Lanes(pa, pb));
      for (int l = 0; l < 8; ++l) ASSERT_EQ(out[l], table[a * 256 + b0 + l]) << a << "," << b0 + l;
    }
  }
  std::vector<int> levels = {0, 1, 2, 255, 256, 32767, 32768, 65279, 65280, 65534, 65535};
  for (int v = 3; v < 65535; v += 977) levels.push_back(v);
  for (int a : levels) {
    for (int b : levels) {
      const __m128i pixels = _mm_setr_epi16(int16_t(0x5A5A), int16_t(a), int16_t(b), int16_t(a),
                                            int16_t(0x1234), int16_t(b), int16_t(a), int16_t(b));
      const __m128i with = _mm_setr_epi16(int16_t(0xFFFF), int16_t(b), int16_t(a), int16_t(0), 0,
                                          int16_t(a), int16_t(b), int16_t(65535));
      alignas(16) uint16_t out[8];
      _mm_store_si128(reinterpret_cast<__m128i*>(out), ScreenTwoDeepLanes(pixels, with));
      const uint16_t want[8] = {0x5A5A, Screen16(uint16_t(a), uint16_t(b)), Screen16(uint16_t(b), uint16_t(a)),
                                Screen16(uint16_t(a), 0), 0x1234, Screen16(uint16_t(b), uint16_t(a)),
                                Screen16(uint16_t(a), uint16_t(b)), Screen16(uint16_t(b), 65535)};
      for (int l = 0; l < 8; ++l) ASSERT_EQ(out[l], want[l]) << a << "," << b << " lane " << l;
    }
  }
}
#endif

}  // namespace
