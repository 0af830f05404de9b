// The GPU ray on a recording GL: the quads, their colours and texture
// coordinates, the blend sequence, the texture binding once per element and
// the failures.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "FakeGlContext.h"
#include "TestSupport.h"
#include "engine/RayDrawing.h"
#include "engine/Renderers.h"
#include "glbridge/glbridge.h"

namespace {

using Calls = std::vector<std::string>;
constexpr float kS1 = 255.0f / 256.0f;
const std::string kScreen = "Blend 775 1", kAdd = "Blend 1 1";
const std::string kBind = "Bind 103", kModulate = "TexEnv 8448";
const std::string kMin = "TexParameter 10241 9729", kMag = "TexParameter 10240 9729";

class DrawRayGlTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SetFakeGlContext(true);
    brgEnable(BRG_PBUFFER);
    brgEnable(BRG_GPU);
    brgDisable(BRG_CPU);
    rayTextureBound = 1;
  }
  void TearDown() override {
    SetFakeGlContext(false);
    brgDisable(BRG_GPU);
    brgEnable(BRG_CPU);
  }
  GuardedFrame frame{64, 100, 8};
  FrameContext& ctx = frame.ctx;
};

void ExpectVertex(const GlVertex& v, float x, float y, float level, float s) {
  EXPECT_NEAR(v.x, x, 1e-3);
  EXPECT_NEAR(v.y, y, 1e-3);
  EXPECT_FLOAT_EQ(v.r, level * 0.5f);
  EXPECT_FLOAT_EQ(v.g, level * 0.25f);
  EXPECT_FLOAT_EQ(v.b, level);
  EXPECT_FLOAT_EQ(v.s, s);
  EXPECT_FLOAT_EQ(v.t, 0.5f);
}

// A centred ray: two quads from the coloured middle out to black ends, with
// the blend function left alone. Half-width 1.8 * 0.5 * 1.6 = 1.44.
TEST_F(DrawRayGlTest, CentredRayIsTwoQuadsFromTheMiddle) {
  RecordingGl gl(true);
  EXPECT_TRUE(DrawRayGl(ctx, Ray{10, 20, 30, 20, 0.5f, 1.8f, 0.25f, 1, RayKind::kCentred}));
  Calls expected{"Begin"};
  expected.insert(expected.end(), 8, "Vertex");
  expected.insert(expected.end(), {"End", "GetError"});
  EXPECT_EQ(RecordingGl::Trace(), expected);
  ASSERT_EQ(RecordingGl::Vertices().size(), 8u);
  const float top = 18.56f, bottom = 21.44f;
  ExpectVertex(RecordingGl::Vertices()[0], 20, top, 1, kS1);
  ExpectVertex(RecordingGl::Vertices()[1], 20, bottom, 1, 0);
  ExpectVertex(RecordingGl::Vertices()[2], 10, bottom, 0, 0);
  ExpectVertex(RecordingGl::Vertices()[3], 10, top, 0, kS1);
  ExpectVertex(RecordingGl::Vertices()[4], 20, bottom, 1, 0);
  ExpectVertex(RecordingGl::Vertices()[5], 20, top, 1, kS1);
  ExpectVertex(RecordingGl::Vertices()[6], 30, top, 0, kS1);
  ExpectVertex(RecordingGl::Vertices()[7], 30, bottom, 0, 0);
}

// A ray from its start: a screen-blended quad to the end, then an additive
// glow quad at 0.4 of the colour, then the screen blend again.
TEST_F(DrawRayGlTest, RayFromStartAddsAGlowQuad) {
  RecordingGl gl(true);
  EXPECT_TRUE(DrawRayGl(ctx, Ray{0, 50, 200, 50, 0.5f, 1.8f, 0.25f, 1, RayKind::kFromStart}));
  const Calls expected{kScreen, "Begin", "Vertex", "Vertex", "Vertex", "Vertex", "End",
                       kAdd,    "Begin", "Vertex", "Vertex", "Vertex", "Vertex", "End",
                       kScreen, "GetError"};
  EXPECT_EQ(RecordingGl::Trace(), expected);
  ASSERT_EQ(RecordingGl::Vertices().size(), 8u);
  // The start moves back by 0.05 * 1.44; the glow reaches 45 (1 - 1 / (1 + L / 150)) * 1.44.
  const float sx = -0.072f, glowX = 36.962f, up = 48.56f, down = 51.44f;
  ExpectVertex(RecordingGl::Vertices()[0], sx, down, 1, 0);
  ExpectVertex(RecordingGl::Vertices()[1], sx, up, 1, kS1);
  ExpectVertex(RecordingGl::Vertices()[2], 200, up, 0, kS1);
  ExpectVertex(RecordingGl::Vertices()[3], 200, down, 0, 0);
  ExpectVertex(RecordingGl::Vertices()[4], sx, down, 0.4f, 0);
  ExpectVertex(RecordingGl::Vertices()[5], sx, up, 0.4f, kS1);
  ExpectVertex(RecordingGl::Vertices()[6], glowX, up, 0, kS1);
  ExpectVertex(RecordingGl::Vertices()[7], glowX, down, 0, 0);
}

// A ray shorter than its glow ends the glow quad at its own end, also when it
// runs parallel to an axis.
TEST_F(DrawRayGlTest, ShortRayEndsItsGlowAtItsEnd) {
  const Ray rays[] = {{5, 5, 5, 15, 1, 10, 1, 1, RayKind::kFromStart},
                      {5, 5, 15, 5, 1, 10, 1, 1, RayKind::kFromStart},
                      {5, 5, 11, 13, 1, 10, 1, 1, RayKind::kFromStart}};
  for (const Ray& ray : rays) {
    RecordingGl gl(true);
    EXPECT_TRUE(DrawRayGl(ctx, ray));
    ASSERT_EQ(RecordingGl::Vertices().size(), 8u);
    for (int i = 0; i < 2; ++i) {
      EXPECT_FLOAT_EQ(RecordingGl::Vertices()[6 + i].x, RecordingGl::Vertices()[2 + i].x);
      EXPECT_FLOAT_EQ(RecordingGl::Vertices()[6 + i].y, RecordingGl::Vertices()[2 + i].y);
    }
  }
}

// Without the pixel buffer the vertices are flipped against the frame height.
TEST_F(DrawRayGlTest, WithoutPbufferYIsFlipped) {
  brgDisable(BRG_PBUFFER);
  RecordingGl gl(true);
  EXPECT_TRUE(DrawRayGl(ctx, Ray{10, 20, 30, 20, 1, 1.8f, 1, 1, RayKind::kCentred}));
  brgEnable(BRG_PBUFFER);
  ASSERT_EQ(RecordingGl::Vertices().size(), 8u);
  for (const GlVertex& v : RecordingGl::Vertices()) EXPECT_NEAR(v.y, 80, 1.5);
}

// The ray texture is bound by the first ray of each element, also when that
// ray draws nothing, and the binding is verified step by step.
TEST_F(DrawRayGlTest, FirstRayOfAnElementBindsTheTexture) {
  FlareElement element{};
  ResetRayTexture(ctx, element);
  RecordingGl gl(true);
  EXPECT_TRUE(DrawRay(ctx, Ray{1, 1, 9, 9, 0, 1.8f, 0, 0, RayKind::kFromStart}));  // black: skipped
  EXPECT_EQ(RecordingGl::Trace(), (Calls{kBind, "GetError", kModulate, "GetError", kMin, kMag, "GetError"}));
  RecordingGl::Calls().clear();
  EXPECT_TRUE(DrawRay(ctx, Ray{1, 1, 9, 9, 1, 1.8f, 0, 0, RayKind::kCentred}));
  EXPECT_EQ(RecordingGl::Trace().front(), "Begin");
  ResetRayTexture(ctx, element);
  RecordingGl::Calls().clear();
  EXPECT_TRUE(DrawRay(ctx, Ray{1, 1, 9, 9, 1, 1.8f, 0, 0, RayKind::kCentred}));
  EXPECT_EQ(RecordingGl::Trace().front(), kBind);
}

// Rays with nothing to draw, among them coincident ends, whose side vector
// would divide by a zero length, send no vertices but are still verified.
TEST_F(DrawRayGlTest, NothingToDrawSendsNoVertices) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const Ray rays[] = {{7, 7, 7, 7, 1, 1.8f, 1, 1, RayKind::kFromStart},
                      {7, 7, 7, 7, 1, 1.8f, 1, 1, RayKind::kCentred},
                      {1, 2, 9, 9, 1, 0, 1, 1, RayKind::kFromStart},
                      {1, 2, 9, 9, -1, 1.8f, 0, -2, RayKind::kCentred},
                      {1, nan, 9, 9, 1, 1.8f, 1, 1, RayKind::kFromStart}};
  for (const Ray& ray : rays) {
    RecordingGl gl(true);
    EXPECT_TRUE(DrawRayGl(ctx, ray));
    EXPECT_EQ(RecordingGl::Trace(), Calls{"GetError"});
  }
}

TEST_F(DrawRayGlTest, FailuresReturnFalse) {
  const Ray ray{10, 20, 30, 20, 1, 1.8f, 1, 1, RayKind::kFromStart};
  struct Case {
    bool context;
    int failingCheck;  // which verification fails; 0: none
    bool drawn;
  } cases[] = {{false, 0, false}, {true, 1, false}, {true, 2, false}, {true, 3, true}};
  for (const Case& c : cases) {
    SetFakeGlContext(c.context);
    rayTextureBound = 0;
    RecordingGl gl(true);
    if (c.failingCheck) RecordingGl::FailGetErrorAt(c.failingCheck - 1, 1);
    EXPECT_FALSE(DrawRay(ctx, ray)) << c.failingCheck;
    EXPECT_EQ(RecordingGl::Vertices().size(), c.drawn ? 8u : 0u) << c.failingCheck;
    if (!c.context) {
      EXPECT_TRUE(RecordingGl::Trace().empty());
    }
    // A failed ray still counts as the element's first.
    EXPECT_EQ(rayTextureBound, 1);
  }
}

}  // namespace
