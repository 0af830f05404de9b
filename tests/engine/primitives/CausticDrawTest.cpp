// CPU caustic mesh: the plain mapping without warps, the 8-bit shade and its
// absence at 16 bits, a shade beyond 1, and failed work memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BridgeSeams.h"
#include "TestSupport.h"
#include "engine/RoundDrawing.h"
#include "glbridge/glbridge.h"

namespace {

class CausticCpu : public ::testing::Test {
 protected:
  void SetUp() override { UseCpuPath(); }
  AllocHooks hooks;
};

bool Mesh(FrameContext& c, float size, float shade, float warp = 0.0f) {
  return DrawCausticMesh(c, {100, 100, size, warp, warp, 0.0f, shade, warp, false}, {});
}

TEST(CausticCurves, EndsAndCentre) {
  // t = pi/2 at k = 0: sin 1, cos 0, sin(2t) 0.
  EXPECT_NEAR(CausticCurve1(0, 0.5f), 0.5f, 1e-6);
  EXPECT_NEAR(CausticCurve2(0, 2.0f), 0.0f, 1e-6);
  EXPECT_NEAR(CausticCurve3(0, 1.0f), 1.44f, 1e-5);
  EXPECT_NEAR(CausticCurve4(0, 0.7f), 0.3f, 1e-5);
  EXPECT_NEAR(CausticCurve3(499, 1.0f), std::pow(0.004f * 499 * 0.004f * 499 + 1.2f, 2.0f), 1e-4);
  for (float k : {-495.0f, -100.0f, 250.0f, 499.0f}) {
    EXPECT_EQ(CausticCurve1(k, 0), 0.0f);
    EXPECT_EQ(CausticCurve3(k, 0), 1.0f);
    EXPECT_EQ(CausticCurve4(k, 0), 1.0f);
  }
}

// Squares are taken before they scale the amount (a x sin²t, a x q²): the
// other grouping differs in the last bit at these points.
TEST(CausticCurves, SquaresBeforeTheAmount) {
  struct Case {
    float (*curve)(float, float);
    float k, amount, value;
  };
  const Case cases[] = {
      {CausticCurve2, -476, 0.55f, -0x1.4aca7cp-4f},
      {CausticCurve3, -490, 0.55f, 0x1.cdc08ap+3f},
      {CausticCurve4, -434, 0.55f, 0x1.7f91cap-1f},
  };
  for (const Case& c : cases) EXPECT_EQ(c.curve(c.k, c.amount), c.value) << c.k;
}

// Every pixel of the box takes the sample and shade of its warped offset:
// at 16 bits an index-coded profile shows the sample d, at 8 bits a profile
// of 255 shows the shade S[ku] as (255 S) >> 8.
TEST_F(CausticCpu, EveryPixelFollowsTheMapping) {
  struct Case {
    float x, y, size, warpU, warpV, angle, shade, taper;
    bool wide;
  };
  const Case cases[] = {
      {100.3f, 100.6f, 50, 0, 0, 40, 0x1.3d70a4p-1f, 0, false},
      {100.3f, 99.2f, 40, 0.9f, 0.35f, -75, 0.5f, 0.6f, false},
      {100.5f, 100, 24, 0.4f, 0.8f, 120, 1.6f, 1.1f, true},
  };
  for (const Case& c : cases)
    for (int bits : {8, 16}) {
      SCOPED_TRACE(testing::Message() << bits << " angle " << c.angle);
      GuardedFrame f(200, 200, bits);
      f.ClearProfile();
      for (int i = 0; i <= 512; ++i) f.SetSample(0, i, bits == 16 ? i : 255);
      ASSERT_TRUE(DrawCausticMesh(
          f.ctx, {c.x, c.y, c.size, c.warpU, c.warpV, c.angle, c.shade, c.taper, c.wide}, {}));
      const int ix = int(c.x), iy = int(c.y), b = int(1.5f * c.size);
      const float fx = float(ix) - c.x, fy = float(iy) - c.y;
      const float a = -c.angle * 0.01748251748251748f, sn = std::sin(a), cs = std::cos(a);
      const float sx = c.wide ? 0.5f : 1.0f;
      const auto index = [](float t) { return std::clamp(int(t), -495, 499); };
      for (int oy = -b; oy < b; ++oy)
        for (int ox = c.wide ? -2 * b : -b; ox < (c.wide ? 2 * b : b); ++ox) {
          const float X = (float(ox) + fx) / c.size, Y = (float(oy) + fy) / c.size;
          const float U = sx * cs * X + sn * Y, V = cs * Y - sx * sn * X;
          const int kv = index(250.0f * V), ku = index(250.0f * U);
          const float v2 = (V - CausticCurve1(float(kv), c.warpV)) * CausticCurve3(float(ku), c.taper);
          const float u2 = U + CausticCurve2(float(ku), c.warpU);
          const int d = std::min(FastHypot(int16_t(255.0f * u2), int16_t(255.0f * v2)), 512);
          const float q = std::sin(2.0f * CausticCurveAngle(float(ku)));
          const float shade = 255.0f * (1.0f - c.shade) + 255.0f * std::fabs(c.shade * (q * q));
          const uint32_t s = uint32_t(std::clamp(int(shade), 0, 255));
          const uint32_t want = bits == 16 ? uint32_t(d) + 1 : (255 * s) >> 8;
          ASSERT_EQ(f.At(ix + ox, iy + oy, 0), want) << ox << "," << oy;
        }
      EXPECT_TRUE(f.GuardsIntact());
    }
}

// A mesh placed nowhere (a centre or angle that is not a number) or wholly
// outside the clip draws nothing and takes no work memory.
TEST_F(CausticCpu, NowhereDrawsNothing) {
  struct Case {
    float x, y, angle;
  };
  const Case cases[] = {{NAN, 100, 0}, {100, NAN, 0}, {100, 100, NAN}, {400, 100, 0}};
  for (const Case& c : cases)
    for (bool gpu : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " " << c.angle << " " << gpu);
      GuardedFrame f(200, 200, 16);
      f.ClearProfile();
      for (int i = 0; i <= 512; ++i) f.SetSample(0, i, 30000);
      RecordingGl gl;
      if (gpu) {
        UseGpuPath();
        SetFakeGlContext(true);
        brgInitETexCache();
      }
      AllocHooks::FailAfter(0);
      EXPECT_TRUE(DrawCausticMesh(f.ctx, {c.x, c.y, 20, 0.3f, 0.3f, c.angle, 0.5f, 0.3f, false}, {}));
      EXPECT_EQ(RecordingGl::Count("Begin"), 0);
      EXPECT_EQ(RecordingGl::Count("TexSubImage2D"), gpu ? 1 : 0);  // the missed row is stored
      SetFakeGlContext(false);
      UseCpuPath();
      EXPECT_EQ(f.Changed(0), 0);
      EXPECT_EQ(AllocHooks::Live(), 0);
    }
}

// Without warps the mesh is the profile as a circle, 255/size samples per
// pixel, cut at sample 512; at 8 bits the full shade 255 takes one step off.
TEST_F(CausticCpu, UnwarpedMeshIsACircle) {
  GuardedFrame f(200, 200, 8);
  f.ClearProfile();
  for (int i = 0; i <= 512; ++i) f.SetSample(0, i, std::min(255, 1 + i / 2));
  ASSERT_TRUE(Mesh(f.ctx, 20, 0.0f));
  for (int y = 70; y < 130; ++y)
    for (int x = 70; x < 130; ++x) {
      const float X = float(x - 100) / 20.0f, Y = float(y - 100) / 20.0f;
      const int d = std::min(FastHypot(int16_t(255.0f * X), int16_t(255.0f * Y)), 512);
      const uint32_t p = std::min(255, 1 + d / 2);
      ASSERT_EQ(f.At(x, y, 0), p - 1) << x << "," << y;
    }
  EXPECT_EQ(f.At(69, 100, 0), 0u);  // outside the box of 1.5 sizes
}

// The shade darkens the 8-bit mesh only.
TEST_F(CausticCpu, ShadeAppliesAtEightBitsOnly) {
  for (int bits : {8, 16}) {
    GuardedFrame plain(200, 200, bits), shaded(200, 200, bits);
    for (GuardedFrame* f : {&plain, &shaded}) {
      f->ClearProfile();
      for (int i = 0; i <= 512; ++i) f->SetSample(1, i, bits == 16 ? 40000 : 160);
    }
    ASSERT_TRUE(Mesh(plain.ctx, 20, 0.0f, 0.3f));
    ASSERT_TRUE(Mesh(shaded.ctx, 20, 0.9f, 0.3f));
    if (bits == 16) {
      EXPECT_EQ(plain.pixels, shaded.pixels);
    } else {
      EXPECT_LT(shaded.Sum(1), plain.Sum(1));
    }
  }
}

// A shade above 1 (an element far from the frame centre) keeps the shade
// table in 0..255: no lookup past the screen table.
TEST_F(CausticCpu, ShadeAboveOneStaysInRange) {
  GuardedFrame f(200, 200, 8);
  f.ClearProfile();
  for (int i = 0; i <= 512; ++i) f.SetSample(0, i, 255);
  ASSERT_TRUE(Mesh(f.ctx, 30, 2.5f, 2.0f));
  EXPECT_TRUE(f.GuardsIntact());
  EXPECT_GT(f.Sum(0), 0u);
}

TEST_F(CausticCpu, AllocationFailureDrawsNothing) {
  for (int successes : {0, 1}) {
    GuardedFrame f(200, 200, 16);
    f.ClearProfile();
    AllocHooks::FailAfter(successes);
    EXPECT_FALSE(Mesh(f.ctx, 20, 0.5f));
    EXPECT_EQ(f.Changed(0), 0);
    EXPECT_EQ(AllocHooks::Live(), 0);
  }
}

// Alpha-first images and the motion-blur tiles (3 or 6 bytes a pixel) screen
// groups of pixels from the interleaved samples, each laid out its own way;
// images whose sample memory is refused take them one by one. Over the same
// uneven background all three agree: warped, shaded and turned meshes cut
// by the clip, a profile ending inside the mesh.
TEST_F(CausticCpu, GroupedScreeningEqualsPixelByPixel) {
  struct Case {
    CausticMesh mesh;
    int left, right;  // clip columns
    int live;         // profile samples kept
  };
  const Case cases[] = {
      {{45.3f, 30.6f, 25, 0.3f, 0.2f, 30, 0.9f, 0.4f, false}, 0, 90, 1 << 20},
      {{44.5f, 29, 18, 0.0f, 0.0f, 0, 0.0f, 0.0f, true}, 3, 87, 300},
      {{10.7f, 50.2f, 40, 1.5f, -0.7f, 200, 2.5f, 2.0f, false}, 1, 86, 1 << 20},
  };
  for (int bits : {8, 16}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(testing::Message() << bits << " " << c.mesh.angle);
      GuardedFrame image(90, 60, bits), fallback(90, 60, bits), tile(90, 60, bits, bits == 8 ? 3 : 6);
      for (GuardedFrame* f : {&image, &fallback, &tile}) f->FillScattered(c.left, c.right, c.live);
      EXPECT_TRUE(DrawCausticMesh(image.ctx, c.mesh, {}));
      EXPECT_TRUE(DrawCausticMesh(tile.ctx, c.mesh, {}));
      AllocHooks::FailAt(2);  // the mesh's work memory granted, the samples' memory refused
      EXPECT_TRUE(DrawCausticMesh(fallback.ctx, c.mesh, {}));
      AllocHooks::FailAfter(-1);
      EXPECT_TRUE(image.SameAs(tile));
      EXPECT_TRUE(image.SameAs(fallback));
      EXPECT_TRUE(image.GuardsIntact());
    }
  }
}

}  // namespace
