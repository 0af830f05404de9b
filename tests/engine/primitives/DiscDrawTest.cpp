// CPU disc drawing: which pixels a disc visits and which sample each takes.
#include <gtest/gtest.h>

#include <algorithm>

#include "AllocHooks.h"
#include "TestSupport.h"
#include "engine/RoundDrawing.h"

namespace {

class DiscCpu : public ::testing::Test {
 protected:
  void SetUp() override { UseCpuPath(); }
};

bool Draw(bool wide, float x, float y, float r, FrameContext& c) {
  return wide ? DrawDiscWide(c, {x, y, r}, {}) : DrawDisc(c, {x, y, r}, {});
}

// At 16 bits a black profile still adds 1 to every pixel it visits: the
// changed pixels are exactly the clipped box.
TEST_F(DiscCpu, VisitsExactlyTheClippedBox) {
  struct Case {
    bool wide;
    float x, y, r;
    int x0, x1, y0, y1;  // expected box, end exclusive
  };
  const Case cases[] = {
      {false, 100, 100, 10, 88, 112, 88, 112},   {true, 100, 100, 10, 76, 124, 88, 112},
      {false, 100, 100, 0, 98, 102, 98, 102},    {false, 5, 5, 10, 0, 17, 0, 17},
      {false, 190.5f, 100, 10, 178, 200, 88, 112}, {false, -50, 100, 10, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wide << " " << c.x << "," << c.y << " r" << c.r);
    GuardedFrame f(200, 150, 16);
    f.ClearProfile();
    EXPECT_TRUE(Draw(c.wide, c.x, c.y, c.r, f.ctx));
    for (int y = 0; y < 150; ++y)
      for (int x = 0; x < 200; ++x) {
        const bool inside = x >= c.x0 && x < c.x1 && y >= c.y0 && y < c.y1;
        ASSERT_EQ(f.At(x, y, 0), inside ? 1u : 0u) << x << "," << y;
      }
    EXPECT_TRUE(f.GuardsIntact());
  }
}

// With sample i holding the value i, a pixel drawn over black shows the
// index it took.
TEST_F(DiscCpu, SampleIndexPerPixel) {
  struct Case {
    bool wide;
    float x, y;
    int px, py, index;
  };
  const Case cases[] = {
      {false, 100, 100, 100, 100, 0}, {false, 100, 100, 104, 100, 16},
      {false, 100, 100, 103, 104, 20}, {true, 100, 100, 108, 100, 16},
      {false, 100.6f, 100, 100, 100, 2}, {false, 100.6f, 100, 101, 100, 1},
  };
  for (const Case& c : cases) {
    GuardedFrame f(200, 200, 8);
    f.ClearProfile();
    for (int i = 0; i < 256; ++i) f.SetSample(0, i, i);
    Draw(c.wide, c.x, c.y, 10, f.ctx);
    EXPECT_EQ(f.At(c.px, c.py, 0), uint32_t(c.index)) << c.px << "," << c.py;
  }
}

// Every pixel of the box takes sample FastHypot(dx, dy) of its quarter-pixel
// offsets, at both depths: the profile encodes each index in its samples
// (8 bits: red the low byte, green the high byte; 16 bits: red the index).
TEST_F(DiscCpu, EveryPixelTakesFastHypotOfItsOffsets) {
  struct Case {
    int w, h;
    bool wide;
    float x, y, r;
  };
  const Case cases[] = {{300, 200, false, 150, 100, 90},     {300, 200, false, 150.6f, 99.3f, 120},
                        {300, 200, true, 151.25f, 100.5f, 70}, {300, 200, true, 20.1f, 190.7f, 30},
                        {2600, 24, true, 1300.5f, 12, 620}};  // a box wider than one column run
  for (int bits : {8, 16})
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << bits << " " << c.wide << " " << c.x << "," << c.y);
      GuardedFrame f(c.w, c.h, bits);
      f.SetScale(c.w > 1000 ? 0.2f : 1.0f);
      for (int i = 0; i < f.ctx.profileLength; ++i) {
        f.SetSample(0, i, bits == 16 ? i : i & 255);
        f.SetSample(1, i, bits == 16 ? 0 : (i >> 8) & 255);
        f.SetSample(2, i, 0);
      }
      Draw(c.wide, c.x, c.y, c.r, f.ctx);
      const int k = c.wide ? 2 : 1;
      const float h = c.wide ? 2.0f : 4.0f, e = c.r + 2.0f;
      const int x0 = std::max(int(c.x - k * e), 0), x1 = std::min(int(c.x + k * e), c.w);
      const int y0 = std::max(int(c.y - e), 0), y1 = std::min(int(c.y + e), c.h);
      const float fx = (c.x - float(x0)) * h, fy = (c.y - float(y0)) * 4.0f;
      for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
          const int dx = int(fx - h * float(x - x0)), dy = int(fy - float(4 * (y - y0)));
          uint32_t want = FastHypot(int16_t(dx), int16_t(dy));
          if (want >= uint32_t(f.ctx.profileLength)) want = 0;  // black beyond the profile
          const uint32_t got = bits == 16 ? f.At(x, y, 0) - 1 : f.At(x, y, 0) | f.At(x, y, 1) << 8;
          ASSERT_EQ(got, want) << x << "," << y;
        }
    }
}

// An integer centre and a profile black beyond the radius: the round disc is
// symmetric in x, y and the diagonal, the wide one in x and y.
TEST_F(DiscCpu, MirrorSymmetricAtIntegerCentre) {
  for (bool wide : {false, true}) {
    GuardedFrame f(200, 200, 8);
    f.ClearProfile();
    for (int i = 0; i < 160; ++i) {
      f.SetSample(0, i, 255 - i);
      f.SetSample(1, i, (i * 7) % 256);
      f.SetSample(2, i, i);
    }
    Draw(wide, 100, 100, 45, f.ctx);
    for (int dy = 0; dy <= 48; ++dy)
      for (int dx = 0; dx <= 96; ++dx)
        for (int ch = 0; ch < 3; ++ch) {
          const uint32_t v = f.At(100 + dx, 100 + dy, ch);
          ASSERT_EQ(v, f.At(100 - dx, 100 + dy, ch)) << wide << " " << dx << "," << dy;
          ASSERT_EQ(v, f.At(100 + dx, 100 - dy, ch)) << wide << " " << dx << "," << dy;
          if (!wide && dx <= 48) {
            ASSERT_EQ(v, f.At(100 + dy, 100 + dx, ch)) << dx << "," << dy;
          }
        }
  }
}

// Alpha-first images and the motion-blur tiles (3 or 6 bytes a pixel) screen
// groups of pixels from the interleaved samples, each laid out its own way;
// images take them one by one from the channels when work memory is refused.
// Over the same uneven background all three agree: boxes of every lane
// remainder, cut by the clip on either side, a profile ending inside the box,
// full-scale samples.
TEST_F(DiscCpu, GroupedScreeningEqualsPixelByPixel) {
  AllocHooks hooks;
  struct Case {
    bool wide;
    float x, y, r;
    int left, right;  // clip columns
    int live;         // profile samples kept; the rest of the profile is cut off
  };
  const Case cases[] = {{false, 40.3f, 30.6f, 21, 0, 90, 1 << 20}, {true, 44.5f, 30, 17, 3, 86, 60},
                        {false, 45, 29.2f, 12.5f, 0, 89, 1 << 20}, {true, 2.7f, 55.1f, 40, 1, 90, 5},
                        {false, 88.9f, 4.4f, 30, 7, 88, 1 << 20}};
  for (int bits : {8, 16}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << bits << " " << c.wide << " " << c.x << "," << c.y);
      GuardedFrame image(90, 60, bits), fallback(90, 60, bits), tile(90, 60, bits, bits == 8 ? 3 : 6);
      for (GuardedFrame* f : {&image, &fallback, &tile}) f->FillScattered(c.left, c.right, c.live);
      EXPECT_TRUE(Draw(c.wide, c.x, c.y, c.r, image.ctx));
      EXPECT_TRUE(Draw(c.wide, c.x, c.y, c.r, tile.ctx));
      AllocHooks::FailAfter(0);
      EXPECT_TRUE(Draw(c.wide, c.x, c.y, c.r, fallback.ctx));
      AllocHooks::FailAfter(-1);
      EXPECT_TRUE(image.SameAs(tile));
      EXPECT_TRUE(image.SameAs(fallback));
      EXPECT_TRUE(image.GuardsIntact());
    }
  }
}

}  // namespace
