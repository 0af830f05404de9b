// CPU ellipses: the box, the turn and flattening, the fade, and the cases
// that must draw nothing.
#include <gtest/gtest.h>

#include "SoftFrame.h"
#include "engine/RoundDrawing.h"

namespace {

class EllipseCpu : public ::testing::Test {
 protected:
  void SetUp() override { UseCpuPath(); }
  AllocHooks hooks;
};

bool Faded(FrameContext& c, float x, float y, float r, float flatten, float angle, float fade,
           bool wide = false) {
  return DrawFadedEllipse(c, x, y, r, flatten, angle, fade, 0.0f, wide, true, false, 0);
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
    SoftFrame f(200, 200, 16);
    f.ClearProfile();
    ASSERT_TRUE(DrawRotatedEllipse(f.ctx, 100, 100, c.r, 0.7f, 20, c.wide, true, false, 0));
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
      SoftFrame disc(200, 200, 8), ellipse(200, 200, 8);
      for (SoftFrame* f : {&disc, &ellipse}) {
        f->ClearProfile();
        for (int i = 0; i < 120; ++i) f->SetSample(0, i, 255 - 2 * i);
      }
      if (wide) {
        DrawDiscWide(cx, 100, 30, disc.ctx, true, false, 0);
      } else {
        DrawDisc(cx, 100, 30, disc.ctx, true, false, 0);
      }
      ASSERT_TRUE(DrawRotatedEllipse(ellipse.ctx, cx, 100, 30, 1.0f, 0.0f, wide, true, false, 0));
      for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
          ASSERT_EQ(ellipse.At(x, y, 0), disc.At(x, y, 0)) << wide << " " << x << "," << y;
    }
}

// Flatten 0.5 halves the second axis: the lit extent along y is half that
// along x at angle 0.
TEST_F(EllipseCpu, FlattenShortensTheSecondAxis) {
  SoftFrame f(200, 200, 8);
  f.ClearProfile();
  for (int i = 0; i < 80; ++i) f.SetSample(0, i, 200);  // lit to 20 pixels
  ASSERT_TRUE(DrawRotatedEllipse(f.ctx, 100, 100, 30, 0.5f, 0.0f, false, true, false, 0));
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
    SoftFrame f(200, 200, 8);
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
      SoftFrame f(64, 64, bits);
      f.ClearProfile();
      for (int i = 0; i < 400; ++i) f.SetSample(0, i, 200);
      EXPECT_TRUE(Faded(f.ctx, 32, 32, 12, flatten, 30.0f, 1.0f));
      EXPECT_TRUE(DrawRotatedEllipse(f.ctx, 32, 32, 12, flatten, 30.0f, false, true, false, 0));
      if (flatten == 0.0f || flatten == 1e-39f) {
        EXPECT_EQ(f.PixelsChanged(0), 0) << flatten;
      }
      EXPECT_TRUE(f.GuardsIntact());
    }
  }
}

TEST_F(EllipseCpu, AllocationFailureDrawsNothing) {
  SoftFrame f(64, 64, 16);
  f.ClearProfile();
  AllocHooks::FailAfter(0);
  EXPECT_FALSE(Faded(f.ctx, 32, 32, 12, 0.8f, 0.0f, 0.5f));
  EXPECT_FALSE(DrawRotatedEllipse(f.ctx, 32, 32, 12, 0.8f, 0.0f, false, true, false, 0));
  EXPECT_EQ(f.PixelsChanged(0), 0);
  EXPECT_EQ(AllocHooks::Live(), 0);
}

}  // namespace
