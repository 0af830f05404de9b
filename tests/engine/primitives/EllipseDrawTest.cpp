// CPU ellipses: the box, the turn and flattening, the fade, and the cases
// that must draw nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "TestSupport.h"
#include "engine/RoundDrawing.h"
#include "engine/WorkBuffer.h"

namespace {

class EllipseCpu : public ::testing::Test {
 protected:
  void SetUp() override { UseCpuPath(); }
  AllocHooks hooks;
};

bool Faded(FrameContext& c, float x, float y, float r, float flatten, float angle, float fade,
           bool wide = false) {
  return DrawEllipse(c, {x, y, r, flatten, angle, wide}, {}, EllipseFade::Of(fade, 0.0f));
}

// The +1 that a black 16-bit profile adds shows the box: 2B x 2B with
// B = trunc(1.5 radius), twice as wide when anamorphic, a radius below 4
// drawn as 4.
TEST_F(EllipseCpu, BoxIsThreeRadiiAcross) {
  struct Case {
    float r;
    bool wide;
    int x0, x1, y0, y1;
  };
  const Case cases[] = {{10, false, 85, 115, 85, 115},
                        {10, true, 70, 130, 85, 115},
                        {1, false, 94, 106, 94, 106}};
  for (const Case& c : cases) {
    GuardedFrame f(200, 200, 16);
    f.ClearProfile();
    ASSERT_TRUE(DrawEllipse(f.ctx, {100, 100, c.r, 0.7f, 20, c.wide}, {}));
    for (int y = 0; y < 200; ++y)
      for (int x = 0; x < 200; ++x) {
        const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
        ASSERT_EQ(f.At(x, y, 1), inside ? 1u : 0u) << c.r << " " << x << "," << y;
      }
  }
}

// Unflattened and unturned, an ellipse takes the same sample as a disc at
// every pixel; anamorphic, the same as a wide disc.
TEST_F(EllipseCpu, CircleMatchesDisc) {
  for (bool wide : {false, true})
    for (float cx : {100.0f, 100.25f, 99.5f}) {
      GuardedFrame disc(200, 200, 8), ellipse(200, 200, 8);
      for (GuardedFrame* f : {&disc, &ellipse}) {
        f->ClearProfile();
        for (int i = 0; i < 120; ++i) f->SetSample(0, i, 255 - 2 * i);
      }
      if (wide) {
        DrawDiscWide(disc.ctx, {cx, 100, 30}, {});
      } else {
        DrawDisc(disc.ctx, {cx, 100, 30}, {});
      }
      ASSERT_TRUE(DrawEllipse(ellipse.ctx, {cx, 100, 30, 1.0f, 0.0f, wide}, {}));
      for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
          ASSERT_EQ(ellipse.At(x, y, 0), disc.At(x, y, 0)) << wide << " " << x << "," << y;
    }
}

// Every pixel of the box against the definition: the turned offset (e1, e2)
// gives the sample FastHypot(trunc e1, trunc(e2 / flatten)) and the fade
// entry trunc e2 (kept in -2B .. 2B - 2). A 16-bit index-coded profile shows
// the sample; a full-scale profile shows the fade as G - 1 (16 bits) or
// (255 G) >> 8 (8 bits).
TEST_F(EllipseCpu, EveryPixelFollowsTheDefinition) {
  struct Case {
    float x, y, r, flatten, angle, fade, fadeStart;
    bool wide;
    int clipLeft;  // a tile starting part-way across the box
  };
  const Case cases[] = {
      {100.3f, 99.6f, 40, 0.6f, 33, 1.3f, 0, false, 0},
      {100, 100.5f, 25, 0.35f, -120, -0.8f, 0.2f, true, 0},
      {90.7f, 110.2f, 50, 1.4f, 200, 2.5f, 0.5f, false, 84},
      {110.5f, 100, 30, -0.5f, 75, 0.7f, 1.0f, true, 120},
  };
  for (const Case& c : cases)
    for (bool faded : {false, true})
      for (int bits : {8, 16}) {
        if (!faded && bits == 8) continue;
        SCOPED_TRACE(testing::Message() << c.angle << " faded " << faded << " bits " << bits);
        GuardedFrame f(200, 200, bits);
        f.ClipTo(c.clipLeft, 0, 200, 200);
        f.ClearProfile();
        for (int i = 0; i < f.ctx.profileLength; ++i)
          f.SetSample(0, i, faded ? (bits == 16 ? 65535 : 255) : i);
        const bool ok = faded ? DrawEllipse(f.ctx, {c.x, c.y, c.r, c.flatten, c.angle, c.wide}, {},
                                            EllipseFade::Of(c.fade, c.fadeStart))
                              : DrawEllipse(f.ctx, {c.x, c.y, c.r, c.flatten, c.angle, c.wide}, {});
        ASSERT_TRUE(ok);
        const int ix = int(c.x), iy = int(c.y), b = int(1.5f * c.r), b2 = 2 * b;
        const float fx = float(ix) - c.x, fy = float(iy) - c.y;
        const float a = c.angle * 0.01748251748251748f, sn = std::sin(-a), cs = std::cos(-a);
        const float sx = c.wide ? 2.0f : 4.0f, inv = 1.0f / c.flatten;
        const float start = c.fadeStart == 1.0f ? 0.0f : c.fadeStart;
        const float m = bits == 16 ? 65535.0f : 255.0f;
        const int half = c.wide ? b2 : b;
        for (int oy = -b; oy < b; ++oy)
          for (int ox = -half; ox < half; ++ox) {
            if (ix + ox < c.clipLeft) continue;
            const float X = sx * (float(ox) + fx), Y = 4.0f * (float(oy) + fy);
            const float e1 = cs * X - sn * Y, e2 = cs * Y + sn * X;
            const int idx = FastHypot(int16_t(e1), int16_t(e2 * inv));
            const bool inside = idx < f.ctx.profileLength;  // black beyond the profile
            uint32_t want = inside ? uint32_t(idx) + 1 : 1;
            if (faded) {
              int gi = int(e2);
              gi = gi < -b2 ? -b2 : gi >= b2 ? b2 - 2 : gi;
              float s = float(gi + b2) / float(4 * b);
              if (c.fade < 0) s = 1.0f - s;
              const float g = m - m * std::fabs(c.fade) * (s - start) / (1.0f - start);
              const uint32_t G = uint32_t(std::clamp(int(g), 0, int(m)));
              const uint32_t p = inside ? uint32_t(m) : 0;
              want = bits == 16 ? Screen16(uint16_t((p * G) >> 16), 0) : (p * G) >> 8;
            }
            ASSERT_EQ(f.At(ix + ox, iy + oy, 0), want) << ox << "," << oy;
          }
        EXPECT_TRUE(f.GuardsIntact());
      }
}

// Alpha-first images and the motion-blur tiles (3 or 6 bytes a pixel) screen
// groups of pixels from the interleaved samples, each laid out its own way;
// images whose sample memory is refused take them one by one. Over the same
// uneven background all three agree: turned, flattened and faded boxes of
// every lane remainder, cut by the clip, a profile ending inside the box.
TEST_F(EllipseCpu, GroupedScreeningEqualsPixelByPixel) {
  struct Case {
    float x, y, r, flatten, angle, fade;
    bool wide, faded;
    int left, right;  // clip columns
    int live;         // profile samples kept
  };
  const Case cases[] = {
      {45.3f, 30.6f, 14, 0.6f, 33, 1.3f, false, true, 0, 90, 1 << 20},
      {44.5f, 29, 9, 0.35f, -120, -0.8f, true, true, 3, 87, 70},
      {40.7f, 31.2f, 20, 1.4f, 200, 0, false, false, 1, 90, 1 << 20},
      {50.5f, 30, 11, -0.5f, 75, 2.5f, true, true, 0, 89, 1 << 20},
      {2.2f, 57.9f, 30, 0.9f, 10, 0, false, false, 5, 86, 40},
  };
  for (int bits : {8, 16}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << bits << " " << c.angle << " " << c.faded);
      GuardedFrame image(90, 60, bits), fallback(90, 60, bits), tile(90, 60, bits, bits == 8 ? 3 : 6);
      for (GuardedFrame* f : {&image, &fallback, &tile}) f->FillScattered(c.left, c.right, c.live);
      const auto draw = [&](GuardedFrame& f) {
        const EllipseShape e{c.x, c.y, c.r, c.flatten, c.angle, c.wide};
        return c.faded ? DrawEllipse(f.ctx, e, {}, EllipseFade::Of(c.fade, 0.25f))
                       : DrawEllipse(f.ctx, e, {});
      };
      EXPECT_TRUE(draw(image));
      EXPECT_TRUE(draw(tile));
      AllocHooks::FailAt(1);  // the tables are granted, the samples' memory refused
      EXPECT_TRUE(draw(fallback));
      AllocHooks::FailAfter(-1);
      EXPECT_TRUE(image.SameAs(tile));
      EXPECT_TRUE(image.SameAs(fallback));
      EXPECT_TRUE(image.GuardsIntact());
    }
  }
}

// Flatten 0.5 halves the second axis: the lit extent along y is half that
// along x at angle 0.
TEST_F(EllipseCpu, FlattenShortensTheSecondAxis) {
  GuardedFrame f(200, 200, 8);
  f.ClearProfile();
  for (int i = 0; i < 80; ++i) f.SetSample(0, i, 200);  // lit to 20 pixels
  ASSERT_TRUE(DrawEllipse(f.ctx, {100, 100, 30, 0.5f, 0.0f, false}, {}));
  EXPECT_NE(f.At(119, 100, 0), 0u);
  EXPECT_EQ(f.At(121, 100, 0), 0u);
  EXPECT_NE(f.At(100, 109, 0), 0u);
  EXPECT_EQ(f.At(100, 111, 0), 0u);
}

// A constant sample 255 shows the fade: fade 0 gives every pixel 255 * 255 >> 8;
// fade 1 runs from the top of the box (full) to its bottom (nearly black);
// fade -1 runs the other way.
TEST_F(EllipseCpu, FadeAcrossTheEllipse) {
  struct Case {
    float fade;
    uint32_t top, centre, bottom;  // rows 92, 100 and 107 of a radius-10 ellipse at (100, 100)
  };
  const Case cases[] = {{0.0f, 254, 254, 254}, {1.0f, 254, 126, 7}, {-1.0f, 0, 126, 245}};
  for (const Case& c : cases) {
    GuardedFrame f(200, 200, 8);
    f.ClearProfile();
    for (int i = 0; i < 400; ++i) f.SetSample(0, i, 255);
    ASSERT_TRUE(Faded(f.ctx, 100, 100, 10, 1.0f, 0.0f, c.fade));
    EXPECT_EQ(f.At(100, 92, 0), c.top) << c.fade;
    EXPECT_EQ(f.At(100, 100, 0), c.centre) << c.fade;
    EXPECT_EQ(f.At(100, 107, 0), c.bottom) << c.fade;
  }
}

// A flatten of 0 (or so small that its inverse overflows) draws nothing; a
// merely tiny one draws without overflow.
TEST_F(EllipseCpu, DegenerateFlatten) {
  for (float flatten : {0.0f, -0.0f, 1e-39f, 1e-7f}) {
    for (int bits : {8, 16}) {
      GuardedFrame f(64, 64, bits);
      f.ClearProfile();
      for (int i = 0; i < 400; ++i) f.SetSample(0, i, 200);
      EXPECT_TRUE(Faded(f.ctx, 32, 32, 12, flatten, 30.0f, 1.0f));
      EXPECT_TRUE(DrawEllipse(f.ctx, {32, 32, 12, flatten, 30.0f, false}, {}));
      if (flatten == 0.0f || flatten == 1e-39f) {
        EXPECT_EQ(f.Changed(0), 0) << flatten;
      }
      EXPECT_TRUE(f.GuardsIntact());
    }
  }
}

TEST_F(EllipseCpu, AllocationFailureDrawsNothing) {
  GuardedFrame f(64, 64, 16);
  f.ClearProfile();
  AllocHooks::FailAfter(0);
  EXPECT_FALSE(Faded(f.ctx, 32, 32, 12, 0.8f, 0.0f, 0.5f));
  EXPECT_FALSE(DrawEllipse(f.ctx, {32, 32, 12, 0.8f, 0.0f, false}, {}));
  EXPECT_EQ(f.Changed(0), 0);
  EXPECT_EQ(AllocHooks::Live(), 0);
}

// The ellipse's and the caustic's work memory: empty without both hooks, for
// sizes beyond the hooks' 32-bit argument and when the hook refuses; a block
// is zero-filled and given back through the hook it came from.
TEST(WorkBuffer, FailurePolicyAndRelease) {
  const struct {
    const char* name;
    uint64_t bytes;
    bool zeroAlloc, free, refuse;
    bool filled;
    int calls;
  } cases[] = {
      {"taken", 64, true, true, false, true, 1},
      {"no zeroing hook", 64, false, true, false, false, 0},
      {"no release hook", 64, true, false, false, false, 0},
      {"beyond 32 bits", uint64_t{1} << 32, true, true, false, false, 0},
      {"refused", 64, true, true, true, false, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    AllocHooks hooks;
    const FreeHook taken = Engine().free;
    if (!c.zeroAlloc) Engine().zeroAlloc = nullptr;
    if (!c.free) Engine().free = nullptr;
    if (c.refuse) AllocHooks::FailAt(0);
    {
      const WorkBuffer buffer(c.bytes);
      ASSERT_EQ(static_cast<bool>(buffer), c.filled);
      EXPECT_EQ(AllocHooks::Calls(), c.calls);
      if (c.filled) {
        const uint8_t* bytes = buffer.As<uint8_t>();
        EXPECT_TRUE(std::all_of(bytes, bytes + c.bytes, [](uint8_t b) { return b == 0; }));
        Engine().free = nullptr;  // the block still goes back through the hook it came from
      }
    }
    EXPECT_EQ(AllocHooks::Live(), 0);
    Engine().free = taken;
  }
}

}  // namespace
