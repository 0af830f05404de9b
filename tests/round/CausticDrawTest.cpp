// CPU caustic mesh: the plain mapping without warps, the 8-bit shade and its
// absence at 16 bits, a shade beyond 1, and failed work memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SoftFrame.h"
#include "engine/RoundDrawing.h"

namespace {

class CausticCpu : public ::testing::Test {
 protected:
  void SetUp() override { UseCpuPath(); }
  AllocHooks hooks;
};

bool Mesh(FrameContext& c, float size, float shade, float warp = 0.0f) {
  return DrawCausticMesh(c, 100, 100, size, warp, warp, 0.0f, shade, warp, false, true, false, 0);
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

// Without warps the mesh is the profile as a circle, 255/size samples per
// pixel, cut at sample 512; at 8 bits the full shade 255 takes one step off.
TEST_F(CausticCpu, UnwarpedMeshIsACircle) {
  SoftFrame f(200, 200, 8);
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
    SoftFrame plain(200, 200, bits), shaded(200, 200, bits);
    for (SoftFrame* f : {&plain, &shaded}) {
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
  SoftFrame f(200, 200, 8);
  f.ClearProfile();
  for (int i = 0; i <= 512; ++i) f.SetSample(0, i, 255);
  ASSERT_TRUE(Mesh(f.ctx, 30, 2.5f, 2.0f));
  EXPECT_TRUE(f.GuardsIntact());
  EXPECT_GT(f.Sum(0), 0u);
}

TEST_F(CausticCpu, AllocationFailureDrawsNothing) {
  for (int successes : {0, 1}) {
    SoftFrame f(200, 200, 16);
    f.ClearProfile();
    AllocHooks::FailAfter(successes);
    EXPECT_FALSE(Mesh(f.ctx, 20, 0.5f));
    EXPECT_EQ(f.PixelsChanged(0), 0);
    EXPECT_EQ(AllocHooks::Live(), 0);
  }
}

}  // namespace
