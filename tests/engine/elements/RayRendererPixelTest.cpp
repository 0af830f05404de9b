// The nine ray renderers drawn through DrawRay on the CPU path: they light
// the frame, stay inside it, and survive extreme and degenerate settings.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "ElementBuilder.h"
#include "RayCapture.h"
#include "TestSupport.h"
#include "engine/FlareDefaults.h"
#include "engine/RayDrawing.h"
#include "engine/Renderers.h"
#include "glbridge/glbridge.h"

namespace {

struct TypeRenderer {
  int16_t type;
  ElementRenderer render;
};
const TypeRenderer kRenderers[] = {
    {kSpikeBall, RenderSpikeBall},   {kStarFilter, RenderStarFilter},
    {kStripe, RenderStripe},         {kRandomFan, RenderRandomFan},
    {kPhotonSpikeBall, RenderPhotonSpikeBall}, {kSparkle, RenderSparkle},
    {kChromaFan, RenderChromaFan},   {kChromaHoop, RenderChromaHoop},
    {kApertureReflection, RenderApertureReflection}};

class CpuPath : public ::testing::Test {
 protected:
  void SetUp() override {
    brgDisable(BRG_GPU);
    brgEnable(BRG_CPU);
  }
};

struct Setting {
  const char* what;
  std::function<void(FlareElement&, FrameContext&)> edit;
};

// Every renderer at its defaults and at extreme settings: true, nothing
// written outside the frame, alpha untouched.
TEST_F(CpuPath, RenderersStayInsideTheFrameAtAnySetting) {
  const Setting settings[] = {
      {"defaults", [](FlareElement&, FrameContext& c) { c.lightX = 2, c.lightY = 3; }},
      {"far light",
       [](FlareElement& e, FrameContext& c) {
         e.axisPosition = 3;
         c.lightX = 32767, c.lightY = -32768;
       }},
      {"huge angle and phase",
       [](FlareElement& e, FrameContext& c) {
         e.angle = 1e9f;
         c.phase = 1e12f;
       }},
      {"extreme fields",
       [](FlareElement& e, FrameContext& c) {
         e.count = -32768, e.sides = -32768, e.paramA = 32767, e.paramB = -32768;
         e.paramC = 32767, e.softness = -1e4f, e.brightness = 1e4f;
         c.lightX = 0, c.lightY = 0;
       }},
      {"all zero",
       [](FlareElement& e, FrameContext& c) {
         const int16_t type = e.type;
         e = FlareElement{};
         e.type = type;
         c.brightness = 0;
       }},
      {"large scale", [](FlareElement& e, FrameContext& c) { e.scale = 5, c.scale = 5; }},
      // Chroma Hoop's dispersion ratio exactly 0, and just above it.
      {"no dispersion", [](FlareElement& e, FrameContext&) { e.softness = 50, e.angle = -240; }},
      {"tiny dispersion",
       [](FlareElement& e, FrameContext&) { e.softness = 50, e.angle = -239.999f; }},
  };
  for (const int bits : {8, 16})
    for (const Setting& s : settings)
      for (const TypeRenderer& t : kRenderers) {
        GuardedFrame frame(96, 64, bits);
        frame.Fill(0, 0, 0, 200);
        FlareElement e = MakeElement(t.type);
        FrameContext& c = frame.ctx;
        c.phase = 0.4f;
        s.edit(e, c);
        EXPECT_TRUE(t.render(c, e)) << s.what << " type " << t.type;
        ASSERT_TRUE(frame.CanariesIntact()) << s.what << " type " << t.type;
        for (int y = 0; y < 64; ++y)
          for (int x = 0; x < 96; ++x) ASSERT_EQ(frame.At(x, y, 3), 200u);
      }
}

// Frames without pixels, or of a single one, draw nothing and fail nothing.
TEST_F(CpuPath, TinyAndEmptyFrames) {
  const int sizes[][2] = {{0, 0}, {0, 5}, {5, 0}, {1, 1}, {2, 3}};
  for (const auto& size : sizes)
    for (const int bits : {8, 16})
      for (const TypeRenderer& t : kRenderers) {
        GuardedFrame frame(size[0], size[1], bits);
        FlareElement e = MakeElement(t.type);
        FrameContext& c = frame.ctx;
        c.lightX = 0;  // on Aperture Reflection's trigger lines of an empty frame
        c.lightY = 0;
        e.paramB = 1000;
        EXPECT_TRUE(t.render(c, e)) << t.type << " " << size[0] << "x" << size[1];
        EXPECT_TRUE(frame.CanariesIntact()) << t.type << " " << size[0] << "x" << size[1];
      }
}

// At the defaults each renderer lights some pixels.
TEST_F(CpuPath, RenderersLightTheFrame) {
  for (const TypeRenderer& t : kRenderers) {
    GuardedFrame frame(160, 120, 8);
    FlareElement e = MakeElement(t.type);
    FrameContext& c = frame.ctx;
    c.lightX = 110, c.lightY = 50;
    if (t.type == kApertureReflection) c.lightX = -(1400 - 1000) * 160 * 0.000125f;
    const auto before = frame.Snapshot();
    EXPECT_TRUE(t.render(c, e));
    EXPECT_NE(frame.Snapshot(), before) << t.type;
  }
}

// A tile drawn on its own (as motion blur does, with 3- and 6-byte pixels)
// equals that part of the whole frame.
TEST_F(CpuPath, TilesEqualTheWholeFrame) {
  const int xs[] = {0, 23, 61, 100, 131, 160}, ys[] = {0, 17, 44, 81, 120};
  for (const int bits : {8, 16})
    for (const TypeRenderer& t : kRenderers) {
      const FlareElement e = MakeElement(t.type);
      const auto place = [&](FrameContext& c) {
        c.lightX = 110, c.lightY = 50;
        if (t.type == kApertureReflection) c.lightX = -(1400 - 1000) * 160 * 0.000125f;
      };
      GuardedFrame whole(160, 120, bits);
      place(whole.ctx);
      ASSERT_TRUE(t.render(whole.ctx, e));
      for (int i = 0; i + 1 < int(std::size(xs)); ++i)
        for (int j = 0; j + 1 < int(std::size(ys)); ++j) {
          GuardedFrame tile(160, 120, bits, bits == 8 ? 3 : 6);
          place(tile.ctx);
          tile.ClipTo(xs[i], ys[j], xs[i + 1], ys[j + 1]);
          ASSERT_TRUE(t.render(tile.ctx, e));
          ASSERT_TRUE(tile.CanariesIntact());
          for (int y = ys[j]; y < ys[j + 1]; ++y)
            for (int x = xs[i]; x < xs[i + 1]; ++x)
              for (int c = 0; c < 3; ++c)
                ASSERT_EQ(tile.At(x, y, c), whole.At(x, y, c))
                    << t.type << " at " << bits << " bits, " << x << "," << y;
        }
    }
}

// With another sink in place (a capture here; the GPU path likewise draws
// outside the CPU's clip rectangle), a group of rays is handed on whole
// wherever the clip rectangle lies.
TEST_F(CpuPath, OtherSinksGetEveryRayWhateverTheClip) {
  const FlareElement e = MakeElement(kRandomFan);
  GuardedFrame frame(640, 480, 8);
  frame.ctx.lightX = 600, frame.ctx.lightY = 440;
  size_t whole = 0;
  {
    const RayCapture capture;
    ASSERT_TRUE(RenderRandomFan(frame.ctx, e));
    whole = capture.Rays().size();
  }
  ASSERT_GT(whole, 0u);
  frame.ClipTo(0, 0, 4, 4);
  const RayCapture capture;
  ASSERT_TRUE(RenderRandomFan(frame.ctx, e));
  EXPECT_EQ(capture.Rays().size(), whole);
}

// Rays that go nowhere draw nothing: a Chroma Hoop sitting on the light has
// only zero-length strokes, and leaves even a 16-bit frame unchanged.
TEST_F(CpuPath, ChromaHoopOnTheLightDrawsNothing) {
  GuardedFrame frame(64, 48, 16);
  FlareElement e = MakeElement(kChromaHoop, [](FlareElement& hoop) { hoop.axisPosition = 1; });
  FrameContext& c = frame.ctx;
  c.lightX = 20, c.lightY = 10;
  const auto before = frame.Snapshot();
  EXPECT_TRUE(RenderChromaHoop(c, e));
  EXPECT_EQ(frame.Snapshot(), before);
}

// RandomFan draws through a tinted copy: the caller's context keeps its tint.
TEST_F(CpuPath, RandomFanLeavesTheCallersTint) {
  GuardedFrame frame(64, 48, 8);
  FlareElement e = MakeElement(kRandomFan);
  FrameContext& c = frame.ctx;
  c.tintR = 0.5f, c.tintG = 0.25f, c.tintB = 0.125f;
  EXPECT_TRUE(RenderRandomFan(c, e));
  EXPECT_EQ(c.tintR, 0.5f);
  EXPECT_EQ(c.tintG, 0.25f);
  EXPECT_EQ(c.tintB, 0.125f);
}

}  // namespace
