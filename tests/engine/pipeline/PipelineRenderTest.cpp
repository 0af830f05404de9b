// The render command through the host simulator: the frame set-up, the single
// frame and the motion blur, the end of the render and the unmultiply.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>
#include <tuple>
#include <vector>

#include "PipelineFrontEnd.h"
#include "engine/EntryPoint.h"
#include "engine/FlareDefaults.h"
#include "engine/FlareEngine.h"
#include "engine/ProfileMemo.h"
#include "engine/FrameSetup.h"
#include "engine/GlobalData.h"
#include "engine/Maths.h"
#include "engine/PixelTarget.h"
#include "engine/PolygonDrawing.h"
#include "engine/RayDrawing.h"
#include "glbridge/glbridge.h"
#include "host/sim/HostSim.h"

namespace {

// Elements of one type, all enabled.
std::function<void(ElementList&)> Elements(int count, int16_t type) {
  return [count, type](ElementList& list) {
    list.count = count;
    for (int i = 0; i < count; ++i) {
      list.elements[i] = FlareElement{};
      list.elements[i].type = type;
      list.elements[i].enabled = 1;
    }
  };
}

// A renderer stand-in: screens a flat level over the clip rectangle (50 at
// 8 bits, 12800 at 16) and records the rectangles and the path it saw.
struct FlatRenderer {
  static inline std::vector<std::tuple<int, int, int, int>> clips;
  static inline int calls = 0;
  static inline int failFrom = 1 << 30;  // calls from this one on fail after drawing
  static bool Render(FrameContext& c, const FlareElement&) {
    ++calls;
    clips.emplace_back(c.clipLeft, c.clipTop, c.clipRight, c.clipBottom);
    if (!FlareEngine::IsGpuDrawing()) {
      const PixelTarget t = PixelTarget::From(c);
      for (int y = c.clipTop; y < c.clipBottom; ++y)
        for (int x = c.clipLeft; x < c.clipRight; ++x) {
          if (t.deep)
            PixelTarget::ScreenDeep(t.Red(x, y), 12800, 12800, 12800);
          else
            t.Screen8(t.Red(x, y), 50, 50, 50);
        }
    }
    return calls < failFrom;
  }
};

class PipelineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetPipeline();
    saved_ = ElementRenderers[kGlowBall];
    ElementRenderers[kGlowBall] = FlatRenderer::Render;
    FlatRenderer::clips.clear();
    FlatRenderer::calls = 0;
    FlatRenderer::failFrom = 1 << 30;
    sim.UseEntryPoint(EntryPointFunc, nullptr, std::string(HC_BINARY_DIR) + "/pipeline.so");
    ASSERT_EQ(sim.Setup(), kHostErrNone);
    sim.SetValue(pidx::kUseGpu, 0);
    Input(64, 48, false);
    sim.SetTime(0, 10, 300, 1000);
  }
  void TearDown() override {
    ElementRenderers[kGlowBall] = saved_;
    GpuAvailable = true;
    GpuDeepAvailable = true;
    EXPECT_TRUE(sim.problems.empty()) << sim.problems.front();
  }
  // An input layer with a pattern in every channel, at the output's depth.
  void Input(int32_t w, int32_t h, bool deep) {
    sim.SetOutputDeep(deep);
    sim.SetInput(MakePattern(w, h, deep));
  }
  bool StoredOrder() const {
    const std::vector<uint8_t> bytes = sim.SequenceBytes();
    return bytes.size() >= 4 && bytes[0] == 0 && bytes[1] == 1 && bytes[2] == 0 && bytes[3] == 5;
  }
  HostSim sim;
  ElementRenderer saved_ = nullptr;
};

TEST_F(PipelineTest, ScaleZeroLeavesTheSourceExactlyThroughTheRangeRule) {
  for (bool deep : {false, true}) {
    Input(40, 30, deep);
    sim.SetValue(pidx::kScale, 0);
    if (deep) {  // the host values whose round trip is known
      const uint16_t values[] = {0, 1, 100, 16384, 32767, 32768};
      SimWorld image = sim.Input();
      for (int x = 0; x < 6; ++x)
        for (int c = 1; c < 4; ++c) image.Set(x, 0, c, values[x]);
      sim.SetInput(image);
    }
    ASSERT_EQ(sim.Render(), kHostErrNone);
    const SimWorld& in = sim.Input();
    const SimWorld& out = sim.Output();
    for (int32_t y = 0; y < 30; ++y)
      for (int32_t x = 0; x < 40; ++x)
        for (int c = 0; c < 4; ++c) {
          uint32_t expected = in.Get(x, y, c);
          if (deep && c > 0) expected = ((expected * 65535 / 32768) << 15) / 65535;
          ASSERT_EQ(out.Get(x, y, c), expected) << deep << " " << x << "," << y << "," << c;
        }
    if (deep) {
      const uint32_t back[] = {0, 0, 99, 16383, 32766, 32768};
      for (int x = 0; x < 6; ++x) EXPECT_EQ(out.Get(x, 0, 1), back[x]);
    }
    EXPECT_TRUE(StoredOrder());
  }
}

TEST_F(PipelineTest, UnmultiplyAfterARenderAndNotAfterACancel) {
  SimWorld image(4, 1, false);
  image.Fill(255, 128, 64, 0);
  image.Set(1, 0, 1, 0), image.Set(1, 0, 2, 0);
  sim.SetInput(image);
  sim.SetValue(pidx::kUnmultiply, 1);
  sim.SetValue(pidx::kScale, 0);
  ASSERT_EQ(sim.Render(), kHostErrNone);
  EXPECT_EQ(sim.Output().Get(0, 0, 0), 127u);
  EXPECT_EQ(sim.Output().Get(0, 0, 1), 255u);
  EXPECT_EQ(sim.Output().Get(0, 0, 2), 128u);
  EXPECT_EQ(sim.Output().Get(0, 0, 3), 0u);
  for (int c = 0; c < 4; ++c) EXPECT_EQ(sim.Output().Get(1, 0, c), 0u);

  // Cancelled at the third element: returned at once, no retry, no unmultiply.
  sim.SetValue(pidx::kScale, 1 << 16);
  Pipeline().setElements = Elements(5, 7);
  sim.ScriptProgress(3, kHostErrCancelled);
  sim.progressCalls.clear();
  EXPECT_EQ(sim.Render(), kHostErrCancelled);
  EXPECT_EQ(sim.progressCalls.size(), 3u);
  EXPECT_TRUE(Pipeline().finished);
  EXPECT_TRUE(StoredOrder());
  EXPECT_EQ(sim.LockCount(sim.In().globalData), 0);
  EXPECT_EQ(sim.Output().Get(0, 0, 0), 255u);
  EXPECT_EQ(sim.Output().Get(0, 0, 1), 128u);
}

TEST_F(PipelineTest, SingleFrameScreensEachElementOnce) {
  for (bool deep : {false, true}) {
    Input(20, 10, deep);
    Pipeline().setElements = Elements(2, kGlowBall);
    sim.progressCalls.clear();
    ASSERT_EQ(sim.Render(), kHostErrNone);
    ASSERT_EQ(sim.progressCalls.size(), 2u);
    EXPECT_EQ(sim.progressCalls[0].count, 0);
    EXPECT_EQ(sim.progressCalls[1].count, 1);
    EXPECT_EQ(sim.progressCalls[1].total, 2);
    std::vector<uint8_t> screen(kTableEntries);
    BuildScreenTable(screen.data());
    for (int32_t x = 0; x < 20; ++x) {
      const uint32_t src = sim.Input().Get(x, 3, 2);
      uint32_t expected;
      if (deep) {
        uint16_t v = uint16_t(src * 65535 / 32768);
        v = Screen16(Screen16(v, 12800), 12800);
        expected = (uint32_t{v} << 15) / 65535;
      } else {
        expected = screen[screen[src * 256 + 50] * 256 + 50];
      }
      ASSERT_EQ(sim.Output().Get(x, 3, 2), expected) << deep << " x " << x;
      ASSERT_EQ(sim.Output().Get(x, 3, 0), sim.Input().Get(x, 3, 0)) << "alpha";
    }
  }
}

TEST_F(PipelineTest, FailedPassesRestartFromTheSourceAndALastFailureIs512) {
  std::vector<uint8_t> screen(kTableEntries);
  BuildScreenTable(screen.data());
  for (bool deep : {false, true}) {
    SCOPED_TRACE(deep ? "16 bits" : "8 bits");
    Input(20, 10, deep);
    Pipeline().setElements = Elements(1, kGlowBall);
    FlatRenderer::calls = 0;
    FlatRenderer::failFrom = 1;
    EXPECT_EQ(sim.Render(), kHostErrInternal);
    EXPECT_GE(FlatRenderer::calls, 2);
    EXPECT_TRUE(FlareEngine::IsCpuDrawing());
    EXPECT_TRUE(StoredOrder());
    // Every pass drew before it failed; only the last one is in the output.
    for (int32_t x = 0; x < 20; ++x) {
      const uint32_t src = sim.Input().Get(x, 5, 1);
      const uint32_t expected =
          deep ? (uint32_t{Screen16(uint16_t(src * 65535 / 32768), 12800)} << 15) / 65535
               : screen[src * 256 + 50];
      ASSERT_EQ(sim.Output().Get(x, 5, 1), expected) << x;
    }
  }
}

struct BlurCase {
  const char* what;
  int32_t w, h;
  bool deep;
  int elements;
  int32_t quality;
  int32_t travel;  // pixels the light moves in one frame (the shutter is half a frame)
  int32_t tiles, subFrames;
};

TEST_F(PipelineTest, MotionBlurProgressTilesAndSubFrames) {
  const BlurCase cases[] = {
      {"640x480 static", 640, 480, false, 2, 0, 0, 6, 3},
      {"200x100 static, high quality", 200, 100, false, 2, 1, 0, 1, 4},
      {"moving", 200, 100, false, 1, 0, 80, 1, 5},
      {"moving, high quality", 200, 100, false, 1, 1, 80, 1, 13},
      {"100 elements x 12 tiles x 16", 1024, 768, false, 100, 1, 200, 12, 16},
      {"16-bit, 2 x 2 tiles", 300, 260, true, 1, 0, 0, 4, 3},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Input(c.w, c.h, c.deep);
    sim.SetQuality(c.quality);
    sim.SetShutterAngle(1 << 15);
    sim.ClearKeys(pidx::kPoint);
    sim.SetKey(pidx::kPoint, 0, SimValue::Point(40 << 16, 30 << 16));
    sim.SetKey(pidx::kPoint, 10, SimValue::Point((40 + c.travel) << 16, 30 << 16));
    Pipeline().setElements = Elements(c.elements, 7);
    sim.progressCalls.clear();
    ASSERT_EQ(sim.Render(), kHostErrNone);
    const int64_t total = int64_t{c.elements} * c.tiles * c.subFrames;
    ASSERT_EQ(int64_t(sim.progressCalls.size()), total);
    for (size_t i = 0; i < sim.progressCalls.size(); ++i) {
      ASSERT_EQ(sim.progressCalls[i].count, int32_t(i));
      ASSERT_EQ(sim.progressCalls[i].total, int32_t(total));
    }
  }
}

TEST_F(PipelineTest, MotionBlurTilesCoverTheFrameAndCompositeExactly) {
  for (bool deep : {false, true}) {
    SCOPED_TRACE(deep ? "16 bits" : "8 bits");
    Input(640, 480, deep);
    sim.SetQuality(0);
    sim.SetShutterAngle(1 << 15);
    Pipeline().setElements = Elements(1, kGlowBall);
    FlatRenderer::clips.clear();
    ASSERT_EQ(sim.Render(), kHostErrNone);
    std::set<std::tuple<int, int, int, int>> clips(FlatRenderer::clips.begin(), FlatRenderer::clips.end());
    const std::set<std::tuple<int, int, int, int>> expected = {
        {0, 0, 256, 256},   {256, 0, 512, 256},   {512, 0, 640, 256},
        {0, 256, 256, 480}, {256, 256, 512, 480}, {512, 256, 640, 480}};
    EXPECT_EQ(clips, expected);
    EXPECT_EQ(FlatRenderer::clips.size(), 6u * 3);
    std::vector<uint8_t> screen(kTableEntries);
    BuildScreenTable(screen.data());
    for (int32_t y = 0; y < 480; y += 7)
      for (int32_t x = 0; x < 640; x += 5) {
        const uint32_t src = sim.Input().Get(x, y, 3);
        uint32_t expected8;
        if (deep) {
          // The tile starts black: black screened with 12800 is 12801.
          const uint16_t up = uint16_t(src * 65535 / 32768);
          expected8 = (uint32_t{Screen16(up, Screen16(0, 12800))} << 15) / 65535;
        } else {
          expected8 = screen[src + 256 * 50];
        }
        ASSERT_EQ(sim.Output().Get(x, y, 3), expected8) << x << "," << y;
        ASSERT_EQ(sim.Output().Get(x, y, 0), sim.Input().Get(x, y, 0));
      }
  }
}

// The profiles of a sub-frame do not depend on the tile: a blur over many
// tiles builds each of them once, N times the builds of the single frame.
TEST_F(PipelineTest, MotionBlurBuildsEachSubFramesProfilesOnce) {
  ElementRenderers[kGlowBall] = saved_;
  Pipeline().setElements = [](ElementList& list) {
    const int16_t types[] = {kGlowBall, kDisc, kEllipse, kFadedRing, kCircleSpread, kEllipticalCaustic};
    list.count = 0;
    for (int16_t type : types) InitElement(type, list.elements[list.count++]);
  };
  sim.SetQuality(0);
  for (bool deep : {false, true}) {
    SCOPED_TRACE(deep ? "16 bits" : "8 bits");
    Input(2048, 64, deep);  // eight tiles in a row
    sim.SetShutterAngle(0);
    const int64_t before = Engine().profileBuilds;
    ASSERT_EQ(sim.Render(), kHostErrNone);
    const int64_t single = Engine().profileBuilds - before;
    ASSERT_GT(single, 6);
    sim.SetShutterAngle(1 << 15);  // a light at rest: three sub-frames
    const int64_t start = Engine().profileBuilds;
    ASSERT_EQ(sim.Render(), kHostErrNone);
    EXPECT_EQ(Engine().profileBuilds - start, 3 * single);
    EXPECT_EQ(Engine().profileMemo, nullptr);
  }
}

// Nor do the rays and polygons of a sub-frame: the later tiles draw what the
// first one kept, and the pixels are those of every element run again in
// every tile (which forwarding sinks force, as they leave the memo out).
TEST_F(PipelineTest, MotionBlurReplaysRaysAndPolygonsExactly) {
  ElementRenderers[kGlowBall] = saved_;
  Pipeline().setElements = [](ElementList& list) {
    list.count = 0;
    for (int16_t type = 0; type < kElementTypeCount; ++type)
      if (ElementRenderers[type]) InitElement(type, list.elements[list.count++]);
  };
  struct Forward {
    static bool Ray(FrameContext& c, const ::Ray& ray) { return DrawRay(c, ray); }
    static bool Polygon(FrameContext& c, const ScanPolygon& p, PolygonFill f) {
      return FillPolygon(c, p, f);
    }
  };
  sim.SetQuality(0);
  sim.SetShutterAngle(1 << 15);
  sim.ClearKeys(pidx::kPoint);
  sim.SetKey(pidx::kPoint, 0, SimValue::Point(90 << 16, 70 << 16));
  sim.SetKey(pidx::kPoint, 10, SimValue::Point(500 << 16, 240 << 16));
  for (bool deep : {false, true}) {
    SCOPED_TRACE(deep ? "16 bits" : "8 bits");
    Input(700, 300, deep);  // 3 x 2 tiles
    const int64_t before = Engine().elementReplays;
    ASSERT_EQ(sim.Render(), kHostErrNone);
    EXPECT_GT(Engine().elementReplays, before);
    const size_t bytes = size_t(sim.Output().RowBytes()) * size_t(sim.Output().Height());
    const std::vector<uint8_t> replayed(sim.Output().Data(), sim.Output().Data() + bytes);
    int32_t changed = 0;  // in the tiles after the first
    for (int32_t y = 0; y < 300; y += 3)
      for (int32_t x = 0; x < 700; x += 3)
        changed += (x >= 256 || y >= 256) && sim.Output().Get(x, y, 2) != sim.Input().Get(x, y, 2);
    EXPECT_GT(changed, 1000);

    SetRaySink(Forward::Ray);
    SetPolygonSink(Forward::Polygon);
    const int64_t start = Engine().elementReplays;
    const HostErr err = sim.Render();
    SetRaySink(nullptr);
    SetPolygonSink(nullptr);
    ASSERT_EQ(err, kHostErrNone);
    EXPECT_EQ(Engine().elementReplays, start);
    EXPECT_TRUE(std::equal(replayed.begin(), replayed.end(), sim.Output().Data()));
  }
}

TEST_F(PipelineTest, LightFromTheLocationLayerOrThePoint) {
  sim.SetValue(pidx::kScale, 0);
  sim.SetValue(pidx::kPoint, SimValue::Point(int32_t(20.5 * 65536), int32_t(30.25 * 65536)));
  const struct { bool deep; uint32_t a1, a2; float x, y; } cases[] = {
      {false, 255, 85, 15.0f, 25.0f}, {true, 255, 255, 20.0f, 30.0f}, {false, 0, 0, 20.5f, 30.25f}};
  for (const auto& c : cases) {
    Input(64, 48, c.deep);
    SimWorld layer(64, 48, false);
    layer.Fill(0, 255, 255, 255);
    layer.Set(10, 20, 0, c.a1);
    layer.Set(30, 40, 0, c.a2);
    sim.SetLayer(pidx::kLocation, layer);
    ASSERT_EQ(sim.Render(), kHostErrNone);
    EXPECT_FLOAT_EQ(Pipeline().context.lightX, c.x);
    EXPECT_FLOAT_EQ(Pipeline().context.lightY, c.y);
  }
  // A failed check-out of the layer leaves the light at the point.
  sim.failCheckout = SimFailure{1, kHostErrInternal};
  ASSERT_EQ(sim.Render(), kHostErrNone);
  EXPECT_FLOAT_EQ(Pipeline().context.lightX, 20.5f);
  EXPECT_FLOAT_EQ(Pipeline().context.lightY, 30.25f);
}

TEST_F(PipelineTest, ObscurationSampleAndType) {
  sim.SetValue(pidx::kScale, 0);
  sim.SetValue(pidx::kBrightness, 80 << 16);
  sim.SetValue(pidx::kColour, SimValue::Colour(255, 200, 100, 50));
  sim.SetValue(pidx::kPoint, SimValue::Point(5 << 16, 5 << 16));
  SimWorld layer(16, 16, false);
  layer.Fill(51, 128, 255, 0);
  layer.Set(4, 4, 0, 51 + 9 * 10);  // inside the 3 x 3 box only
  const float b = 0.8f;
  const struct { int popup; int32_t size; float brightness, tintG; } cases[] = {
      {1, 1, b, 0.99f}, {2, 1, 204 * (1.0f / 255.0f) * b, 0.5f},
      {2, 2, 194 * (1.0f / 255.0f) * b, 0.5f}, {4, 1, 51 * (1.0f / 255.0f) * b, 0.5f},
      {4, 0, b, 0.5f}};  // size 0: an empty box keeps the full sample
  sim.SetLayer(pidx::kObscuration, layer);
  for (const auto& c : cases) {
    sim.SetValue(pidx::kObscurationType, c.popup);
    sim.SetValue(pidx::kSourceSize, c.size);
    ASSERT_EQ(sim.Render(), kHostErrNone);
    EXPECT_FLOAT_EQ(Pipeline().context.brightness, c.brightness) << c.popup << " " << c.size;
    EXPECT_FLOAT_EQ(Pipeline().context.tintG, c.tintG) << c.popup << " " << c.size;
  }
  sim.ClearLayer(pidx::kObscuration);
  ASSERT_EQ(sim.Render(), kHostErrNone);
  EXPECT_FLOAT_EQ(Pipeline().context.brightness, b);
}

TEST_F(PipelineTest, FrameContextScaleProfileAndPhase) {
  // n = trunc((W x scale) x 60) in single precision: 640 x 0.01 is just below 6.4.
  const struct { int32_t w; HostFixed scale; float ctxScale; int32_t length; } cases[] = {
      {640, int32_t(0.005 * 65536), 0.01f, 383 - 10}, {500, int32_t(0.005 * 65536), 0.01f, 300 - 10}, {10, 1 << 16, 1.0f, 590}, {64, 1 << 15, 0.5f, 1910}};
  sim.SetValue(pidx::kAngle, 48 << 16);
  for (const auto& c : cases) {
    Input(c.w, 8, false);
    sim.SetValue(pidx::kScale, c.scale);
    ASSERT_EQ(sim.Render(), kHostErrNone);
    EXPECT_FLOAT_EQ(Pipeline().context.scale, c.ctxScale) << c.w;
    EXPECT_EQ(Pipeline().context.profileLength, c.length) << c.w;
    EXPECT_EQ(Pipeline().context.width, c.w);
    EXPECT_FLOAT_EQ(Pipeline().context.phase, 2.0f);
  }
  Pipeline().addAngle = false;
  ASSERT_EQ(sim.Render(), kHostErrNone);
  EXPECT_EQ(Pipeline().context.phase, 0.0f);
}

TEST_F(PipelineTest, FailuresOfTheSetUp) {
  // No sequence data.
  HostHandle sequence = sim.In().sequenceData;
  sim.In().sequenceData = nullptr;
  EXPECT_EQ(sim.Render(), kHostErrInternal);
  EXPECT_EQ(sim.ReturnMessage(), "Flare invoked without globals");
  EXPECT_TRUE(sim.Out().outFlags & kHostOutFlagDisplayErrorMessage);
  sim.In().sequenceData = sequence;

  // No global data: the same message, the block back in stored order.
  HostHandle globals = sim.In().globalData;
  sim.In().globalData = nullptr;
  EXPECT_EQ(sim.Render(), kHostErrInternal);
  EXPECT_EQ(sim.ReturnMessage(), "Flare invoked without globals");
  EXPECT_TRUE(StoredOrder());
  sim.In().globalData = globals;

  // The profile block cannot be had: 4, nothing locked, the block stored.
  static AllocHook saved;
  saved = Engine().alloc;
  Pipeline().setElements = [](ElementList&) { Engine().alloc = [](uint32_t) -> void* { return nullptr; }; };
  EXPECT_EQ(sim.Render(), kHostErrOutOfMemory);
  Engine().alloc = saved;
  EXPECT_EQ(sim.LockCount(sim.In().globalData), 0);
  EXPECT_TRUE(StoredOrder());
  Pipeline().setElements = nullptr;

  // A failed copy of the source is the host's error, not a drawing over garbage.
  sim.failCopy = SimFailure{1, kHostErrOutOfMemory};
  EXPECT_EQ(sim.Render(), kHostErrOutOfMemory);
  EXPECT_TRUE(StoredOrder());
  sim.failCopy = SimFailure{};
  EXPECT_EQ(sim.Render(), kHostErrNone);
}

TEST_F(PipelineTest, PathChoice) {
  bool gpu = false;
  Pipeline().renderOverride = [&gpu](HostInData* in, HostOutData* out, HostParam** params, HostWorld* output) {
    const HostErr err = PrepareRender(in, out, params, output);
    gpu = FlareEngine::IsGpuDrawing();
    Engine().FlareBlockToStored();
    return err;
  };
  for (int checkbox : {0, 1})
    for (bool available : {false, true})
      for (bool deep : {false, true})
        for (bool deepAvailable : {false, true}) {
          Input(64, 48, deep);
          sim.SetValue(pidx::kUseGpu, checkbox);
          GpuAvailable = available;
          GpuDeepAvailable = deepAvailable;
          ASSERT_EQ(sim.Render(), kHostErrNone);
          EXPECT_EQ(gpu, checkbox && available && (!deep || deepAvailable))
              << checkbox << available << deep << deepAvailable;
          EXPECT_EQ(FlareEngine::IsCpuDrawing(), !gpu);
        }
  // A frame over the texture limit stays on the CPU.
  const int limit = brgGetMaxTexWidth();
  brgSetMaxTexWidth(32);
  GpuAvailable = true;
  GpuDeepAvailable = true;
  sim.SetValue(pidx::kUseGpu, 1);
  Input(64, 16, false);
  ASSERT_EQ(sim.Render(), kHostErrNone);
  EXPECT_FALSE(gpu);
  brgSetMaxTexWidth(limit);
  Engine().UseCpu();
}

}  // namespace

namespace {

// A renderer that fails whenever it runs on the GPU path: a motion blur that
// started there is drawn again on the CPU path from the source.
bool FailOnGpu(FrameContext& c, const FlareElement& e) {
  return FlareEngine::IsGpuDrawing() ? false : FlatRenderer::Render(c, e);
}

TEST_F(PipelineTest, MotionBlurFailingOnTheGpuIsDrawnAgainOnTheCpu) {
  Input(64, 48, false);
  sim.SetQuality(0);
  sim.SetShutterAngle(1 << 15);
  Pipeline().setElements = Elements(1, kGlowBall);
  ElementRenderers[kGlowBall] = FailOnGpu;
  GpuAvailable = true;
  sim.SetValue(pidx::kUseGpu, 1);
  ASSERT_EQ(sim.Render(), kHostErrNone);
  EXPECT_TRUE(FlareEngine::IsCpuDrawing());
  std::vector<uint8_t> screen(kTableEntries);
  BuildScreenTable(screen.data());
  for (int32_t y = 0; y < 48; y += 3)
    for (int32_t x = 0; x < 64; x += 3)
      ASSERT_EQ(sim.Output().Get(x, y, 2), screen[sim.Input().Get(x, y, 2) + 256 * 50]) << x << "," << y;

  // On the CPU path a failed sub-frame pass is a failure.
  ElementRenderers[kGlowBall] = [](FrameContext&, const FlareElement&) { return false; };
  sim.SetValue(pidx::kUseGpu, 0);
  EXPECT_EQ(sim.Render(), kHostErrInternal);
  EXPECT_TRUE(StoredOrder());
}

}  // namespace

namespace {

// On the GPU path a blur whose elements draw nothing composites black tiles:
// the output keeps the source exactly (the host-range screen of 0 is identity).
TEST_F(PipelineTest, GpuMotionBlurOfNothingKeepsTheSource) {
  for (bool deep : {false, true}) {
    SCOPED_TRACE(deep ? "16 bits" : "8 bits");
    Input(64, 48, deep);
    sim.SetQuality(0);
    sim.SetShutterAngle(1 << 15);
    Pipeline().setElements = Elements(2, 7);
    GpuAvailable = true;
    sim.SetValue(pidx::kUseGpu, 1);
    ASSERT_EQ(sim.Render(), kHostErrNone);
    if (!FlareEngine::IsGpuDrawing()) continue;  // GL (or its 16-bit mode) is not available here
    for (int32_t y = 0; y < 48; ++y)
      for (int32_t x = 0; x < 64; ++x)
        for (int c = 0; c < 4; ++c)
          ASSERT_EQ(sim.Output().Get(x, y, c), sim.Input().Get(x, y, c)) << x << "," << y << "," << c;
  }
}

}  // namespace

namespace {

// Check-outs of a blurred render: the light and obscuration layers twice (set-up,
// then the start of the render), then at the next frame time the light layer,
// the point, angle, scale, colour and brightness. A failure at the next frame
// time ends the render with the host's error and draws nothing.
TEST_F(PipelineTest, CheckoutErrorAtTheNextFrameTimeEndsTheBlur) {
  Input(32, 16, false);
  sim.SetShutterAngle(1 << 15);
  Pipeline().setElements = Elements(1, kGlowBall);
  for (int32_t call = 5; call <= 10; ++call) {
    sim.failCheckout = SimFailure{call, kHostErrOutOfMemory};
    FlatRenderer::calls = 0;
    EXPECT_EQ(sim.Render(), kHostErrOutOfMemory) << "check-out " << call;
    EXPECT_EQ(FlatRenderer::calls, 0) << "check-out " << call;
    EXPECT_TRUE(StoredOrder());
    for (int32_t x = 0; x < 32; ++x)
      ASSERT_EQ(sim.Output().Get(x, 7, 1), sim.Input().Get(x, 7, 1)) << call;
  }
  sim.failCheckout = SimFailure{};
  EXPECT_EQ(sim.Render(), kHostErrNone);
  EXPECT_GT(FlatRenderer::calls, 0);
}

}  // namespace

namespace {

// Fails its first pass (on the CPU path) and every pass on the GPU path; the
// last pass, on the CPU path, succeeds.
int failingCalls = 0;
bool FailFirstAndOnGpu(FrameContext&, const FlareElement&) {
  return !FlareEngine::IsGpuDrawing() && ++failingCalls > 1;
}

// A 16-bit frame whose extent hint covers only its left half: the retries
// copy the source into the hint again, and the pixels outside it go through
// the range rule exactly as the drawing path changes (down before the GPU
// restart, up again for the last CPU pass), never twice the same way.
TEST_F(PipelineTest, RetriesKeepTheRangeRuleOutsideTheExtentHint) {
  Input(20, 10, true);
  sim.SetExtentHint(HostRect{0, 0, 10, 10});
  sim.SetOutputFill(0x60);  // 0x6060 = 24672 in every channel outside the hint
  Pipeline().setElements = Elements(1, kGlowBall);
  ElementRenderers[kGlowBall] = FailFirstAndOnGpu;
  failingCalls = 0;
  ASSERT_EQ(sim.Render(), kHostErrNone);
  EXPECT_TRUE(FlareEngine::IsCpuDrawing());
  EXPECT_GE(failingCalls, 2);
  auto up = [](uint32_t v) { return std::min<uint32_t>(v * 65535 / 32768, 65535); };
  auto down = [](uint32_t v) { return (v << 15) / 65535; };
  for (int32_t y = 0; y < 10; y += 3)
    for (int32_t x = 0; x < 20; ++x)
      for (int c = 1; c < 4; ++c) {
        const uint32_t expected = x < 10 ? down(up(sim.Input().Get(x, y, c)))
                                         : down(up(down(up(0x6060))));
        ASSERT_EQ(sim.Output().Get(x, y, c), expected) << x << "," << y << "," << c;
      }
}

}  // namespace
