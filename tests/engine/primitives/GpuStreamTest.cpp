// GPU halves of the drawing routines over a recording GL: fans, the caustic
// grid, texture-environment bracketing and the end of the GPU part on an error.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "BridgeSeams.h"
#include "TestSupport.h"
#include "engine/RoundDrawing.h"
#include "glbridge/glbridge.h"

namespace {

class GpuStream : public ::testing::Test {
 protected:
  void SetUp() override {
    UseGpuPath();
    SetFakeGlContext(true);
    brgInitETexCache();
  }
  void TearDown() override {
    SetFakeGlContext(false);
    brgEnable(BRG_PBUFFER);
  }
  // A profile lit to sample 396 gives maxTexel 400: a rim 200 pixels out.
  void LightProfile(GuardedFrame& f) {
    f.ClearProfile();
    for (int i = 0; i <= 396; ++i) f.SetSample(0, i, 100);
  }
  // The calls from the first glColor4f/glTexEnvf after the upload.
  static std::vector<GlCall> Drawing() {
    std::vector<GlCall> out;
    bool on = false;
    for (const GlCall& c : RecordingGl::Calls()) {
      on = on || c.name == "Color4f" || c.name == "TexEnvf";
      if (on) out.push_back(c);
    }
    return out;
  }
  static std::vector<GlCall> Named(const std::vector<GlCall>& calls, const std::string& name) {
    std::vector<GlCall> out;
    for (const GlCall& c : calls)
      if (c.name == name) out.push_back(c);
    return out;
  }
  RecordingGl gl;
  AllocHooks hooks;
};

TEST_F(GpuStream, DiscFans) {
  struct Case {
    bool wide, pbuffer;
    size_t vertices;
    float rx;
  };
  const Case cases[] = {{false, true, 42, 200}, {true, true, 50, 400}, {false, false, 42, 200}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vertices);
    UseGpuPath(c.pbuffer);
    GuardedFrame f(100, 300, 8);
    LightProfile(f);
    RecordingGl::Calls().clear();
    const bool ok = c.wide ? DrawDiscWide(f.ctx, {40, 70, 9}, {})
                           : DrawDisc(f.ctx, {40, 70, 9}, {});
    ASSERT_TRUE(ok);
    const auto draw = Drawing();
    ASSERT_GE(draw.size(), 3u);
    EXPECT_EQ(draw[0].args, (std::vector<double>{1, 1, 1, 0}));
    EXPECT_EQ(draw[1].name, "Begin");
    EXPECT_EQ(draw[1].args[0], GL_TRIANGLE_FAN);
    EXPECT_EQ(draw.back().name, "End");
    const auto v = Named(draw, "Vertex2f"), t = Named(draw, "TexCoord2f");
    ASSERT_EQ(v.size(), c.vertices);
    const double cy = c.pbuffer ? 70 : 300 - 70;
    EXPECT_EQ(v[0].args, (std::vector<double>{40, cy}));
    EXPECT_EQ(t[0].args[0], 0);
    EXPECT_FLOAT_EQ(t[1].args[0], 0.1953125f);
    EXPECT_FLOAT_EQ(t[1].args[1], 1.0f / 64);
    EXPECT_NEAR(v[1].args[0], 40 + c.rx, 1e-3);
    EXPECT_NEAR(v[1].args[1], cy, 1e-3);
    // A quarter turn on: up in frame pixels, so down after the flip.
    const size_t quarter = (c.vertices - 2) / 4 + 1;
    EXPECT_NEAR(v[quarter].args[1], c.pbuffer ? cy - 200 : cy + 200, 1e-3);
    EXPECT_NEAR(v.back().args[0], v[1].args[0], 1e-3);
    EXPECT_NEAR(v.back().args[1], v[1].args[1], 1e-3);
  }
}

// The faded fan: 62 vertices under GL_MODULATE, then GL_REPLACE again; with
// fade 1 the centre is half grey and the rim runs from 1 at 270 degrees to 0
// at 90 degrees; a negative fade turns it round.
TEST_F(GpuStream, FadedEllipseFan) {
  for (float fade : {1.0f, -1.0f}) {
    GuardedFrame f(100, 100, 8);
    LightProfile(f);
    RecordingGl::Calls().clear();
    ASSERT_TRUE(
        DrawEllipse(f.ctx, {50, 50, 9, 0.5f, 0.0f, false}, {}, EllipseFade::Of(fade, 0.0f)));
    const auto draw = Drawing();
    EXPECT_EQ(draw.front().args, (std::vector<double>{GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE}));
    EXPECT_EQ(draw.back().args, (std::vector<double>{GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE}));
    const auto v = Named(draw, "Vertex2f"), g = Named(draw, "Color4f");
    ASSERT_EQ(v.size(), 62u);
    ASSERT_EQ(g.size(), 62u);
    EXPECT_FLOAT_EQ(g[0].args[0], 0.5f);
    EXPECT_NEAR(g[1 + 15].args[0], fade > 0 ? 0.0 : 1.0, 1e-6);  // 90 degrees
    EXPECT_NEAR(g[1 + 45].args[0], fade > 0 ? 1.0 : 0.0, 1e-6);  // 270 degrees
    EXPECT_NEAR(v[1 + 15].args[1], 50 + 100, 1e-3);  // the second axis is flattened
  }
}

TEST_F(GpuStream, RotatedEllipseFanLeavesTheTextureEnvironment) {
  GuardedFrame f(100, 100, 8);
  LightProfile(f);
  RecordingGl::Calls().clear();
  ASSERT_TRUE(DrawEllipse(f.ctx, {50, 50, 9, 1.0f, 0.0f, true}, {}));
  const auto draw = Drawing();
  EXPECT_EQ(Named(draw, "TexEnvf").size(), 0u);
  const auto v = Named(draw, "Vertex2f");
  ASSERT_EQ(v.size(), 42u);
  EXPECT_NEAR(v[1].args[0], 50 + 400, 1e-3);  // anamorphic doubles the x offsets
}

// Rim angles: the disc's a double step times i, rounded to single; the
// ellipses' i times a single-precision step. At angle 0 and flatten 1 a rim
// vertex lies at x + R cos(angle), bit for bit.
TEST_F(GpuStream, RimAnglesAndTheirPrecision) {
  struct Case {
    const char* name;
    std::function<bool(FrameContext&)> draw;
    int steps;
    double step;
    bool doubleStep;
  };
  const Case cases[] = {
      {"disc", [](FrameContext& c) { return DrawDisc(c, {50, 50, 9}, {}); }, 40,
       0.15707963267948966, true},
      {"faded",
       [](FrameContext& c) {
         return DrawEllipse(c, {50, 50, 9, 1.0f, 0.0f, false}, {}, EllipseFade::Of(0.5f, 0.0f));
       },
       60, 0.10471975511965977, false},
      {"rotated",
       [](FrameContext& c) {
         return DrawEllipse(c, {50, 50, 9, 1.0f, 0.0f, false}, {});
       },
       40, 0.15707963267948966, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GuardedFrame f(100, 100, 8);
    LightProfile(f);
    RecordingGl::Calls().clear();
    ASSERT_TRUE(c.draw(f.ctx));
    const auto v = Named(Drawing(), "Vertex2f");
    ASSERT_EQ(v.size(), size_t(c.steps) + 2);
    for (int i = 0; i <= c.steps; ++i) {
      const float a = c.doubleStep ? float(i * c.step) : float(i) * float(c.step);
      ASSERT_EQ(v[i + 1].args[0], double(50.0f + 200.0f * std::cos(a))) << i;
    }
  }
}

// Grid columns for clipped box widths 35, 71 and 72: steps 1, 1 and 2.
TEST_F(GpuStream, CausticGrid) {
  struct Case {
    int width;
    size_t columns;
  };
  for (const Case& c : {Case{35, 36}, Case{71, 72}, Case{72, 37}}) {
    SCOPED_TRACE(c.width);
    GuardedFrame f(200, 200, 8);
    f.ClipTo(0, 0, c.width, 200);
    LightProfile(f);
    f.ctx.gainR = 0.5f;
    RecordingGl::Calls().clear();
    // size 40: a box 120 rows high, centred in the clipped columns' span.
    ASSERT_TRUE(DrawCausticMesh(f.ctx, {30, 100, 40, 0.3f, 0.2f, 10, 0.5f, 0.4f, false}, {}));
    const auto draw = Drawing();
    EXPECT_EQ(draw.front().args[2], GL_MODULATE);
    EXPECT_EQ(draw.back().args[2], GL_REPLACE);
    const auto v = Named(draw, "Vertex2f"), col = Named(draw, "Color3f");
    std::set<double> xs, ys;
    for (const GlCall& k : v) xs.insert(k.args[0]), ys.insert(k.args[1]);
    EXPECT_EQ(xs.size(), c.columns);
    const int step = c.width < 36 ? 1 : c.width / 36;
    EXPECT_EQ(v.size(), (xs.size() - 1) * (ys.size() - 1) * 4);
    // The first quad: this row's c, c + 1, the next row's c + 1, c.
    EXPECT_EQ(v[0].args, (std::vector<double>{0, 40}));
    EXPECT_EQ(v[1].args, (std::vector<double>{double(step), 40}));
    EXPECT_EQ(v[2].args, (std::vector<double>{double(step), 40.0 + step}));
    EXPECT_EQ(v[3].args, (std::vector<double>{0, 40.0 + step}));
    for (const GlCall& k : col) {
      ASSERT_LE(k.args[0], 0.5 + 1e-6);
      ASSERT_NEAR(k.args[0], 0.5 * k.args[1], 1e-6);  // gains 0.5, 1, 1
    }
  }
}

// A GL error stops the GPU part with false: no geometry after it.
TEST_F(GpuStream, ErrorEndsTheGpuPart) {
  GuardedFrame f(100, 100, 8);
  LightProfile(f);
  const std::function<bool()> draws[] = {
      [&] { return DrawDisc(f.ctx, {50, 50, 9}, {}); },
      [&] { return DrawEllipse(f.ctx, {50, 50, 9, 0.5f, 0, false}, {}, EllipseFade::Of(1, 0)); },
      [&] { return DrawEllipse(f.ctx, {50, 50, 9, 0.5f, 0, false}, {}); },
      [&] { return DrawCausticMesh(f.ctx, {50, 50, 9, 0, 0, 0, 0, 0, false}, {}); },
  };
  for (const auto& draw : draws) {
    RecordingGl::Calls().clear();
    RecordingGl::FailGetErrorAt(3);  // the check after the upload
    EXPECT_FALSE(draw());
    EXPECT_EQ(RecordingGl::Count("Begin"), 0);
    RecordingGl::FailGetErrorAt(0, 0);
  }
}

}  // namespace
