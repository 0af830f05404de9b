// The render command with the GPU checkbox on, through the host simulator and
// real GL: the source comes back through the bridge; where GL cannot take the
// frame the engine draws on the CPU and still returns the source.
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "PipelineFrontEnd.h"
#include "HalfTables.h"
#include "engine/EntryPoint.h"
#include "engine/FlareEngine.h"
#include "engine/FrameSetup.h"
#include "glbridge/glbridge.h"
#include "host/sim/HostSim.h"

namespace {

// An element renderer that draws nothing and notes the path it ran on.
struct PathProbe {
  static inline int gpuCalls = 0, cpuCalls = 0;
  static bool Render(FrameContext&, const FlareElement&) {
    (FlareEngine::IsGpuDrawing() ? gpuCalls : cpuCalls) += 1;
    return true;
  }
};

class HostGpuRender : public testing::Test {
 protected:
  void SetUp() override {
    ResetPipeline();
    saved_ = ElementRenderers[kGlowBall];
    ElementRenderers[kGlowBall] = PathProbe::Render;
    PathProbe::gpuCalls = PathProbe::cpuCalls = 0;
    Pipeline().setElements = [](ElementList& list) {
      list.count = 1;
      list.elements[0] = FlareElement{};
      list.elements[0].type = kGlowBall;
      list.elements[0].enabled = 1;
    };
    sim.UseEntryPoint(EntryPointFunc, nullptr, std::string(HC_BINARY_DIR) + "/hostgpu.so");
    ASSERT_EQ(sim.Setup(), kHostErrNone);
    sim.SetValue(pidx::kUseGpu, 1);
    sim.SetTime(0, 10, 300, 1000);
  }
  void TearDown() override {
    ElementRenderers[kGlowBall] = saved_;
    unsetenv("HALOCRAFT_GL_DEEP_ANY_RENDERER");
    GpuAvailable = true;
    GpuDeepAvailable = true;
    brgSetNullContext();
    brgDestroyOGL();
  }
  void Input(int32_t w, int32_t h, bool deep) {
    sim.SetOutputDeep(deep);
    sim.SetInput(MakePattern(w, h, deep));
  }
  HostSim sim;
  ElementRenderer saved_ = nullptr;
};

TEST_F(HostGpuRender, EightBitSourceComesBackUnchangedThroughGl) {
  ASSERT_TRUE(GpuAvailable);
  Input(64, 48, false);
  ASSERT_EQ(sim.Render(), kHostErrNone);
  EXPECT_EQ(PathProbe::gpuCalls, 1);
  EXPECT_EQ(PathProbe::cpuCalls, 0);
  const SimWorld& in = sim.Input();
  const SimWorld& out = sim.Output();
  for (int32_t y = 0; y < 48; ++y)
    for (int32_t x = 0; x < 64; ++x)
      for (int c = 0; c < 4; ++c) ASSERT_EQ(out.Get(x, y, c), in.Get(x, y, c)) << x << "," << y << "," << c;
}

TEST_F(HostGpuRender, GlobalSetdownOfAnotherInstanceIsFollowedByANewGlStart) {
  HostSim other;
  other.UseEntryPoint(EntryPointFunc, nullptr, std::string(HC_BINARY_DIR) + "/hostgpu-other.so");
  ASSERT_EQ(other.Setup(), kHostErrNone);
  ASSERT_EQ(other.GlobalSetdown(), kHostErrNone);  // takes GL down for the whole process
  EXPECT_EQ(brgGetGLRndCtx(), nullptr);
  Input(64, 48, false);
  ASSERT_EQ(sim.Render(), kHostErrNone);
  EXPECT_EQ(PathProbe::gpuCalls, 1);
  EXPECT_NE(brgGetGLRndCtx(), nullptr);
  for (int32_t x = 0; x < 64; ++x) ASSERT_EQ(sim.Output().Get(x, 7, 2), sim.Input().Get(x, 7, 2)) << x;
}

TEST_F(HostGpuRender, SixteenBitFrameFallsBackToTheCpuWhereGlCannotTakeIt) {
  // llvmpipe without the override: GL cannot take 16-bit frames.
  Input(40, 30, true);
  ASSERT_EQ(sim.Render(), kHostErrNone);
  EXPECT_EQ(PathProbe::gpuCalls, 0);
  EXPECT_EQ(PathProbe::cpuCalls, 1);
  for (int32_t x = 0; x < 40; ++x) {
    for (int c = 0; c < 4; ++c) {
      uint32_t expected = sim.Input().Get(x, 5, c);
      if (c > 0) expected = ((expected * 65535 / 32768) << 15) / 65535;  // the CPU path's range rule
      ASSERT_EQ(sim.Output().Get(x, 5, c), expected) << x << "," << c;
    }
  }
}

TEST_F(HostGpuRender, SixteenBitFrameThroughGlComesBackAsItsHalfFloatQuantisation) {
  setenv("HALOCRAFT_GL_DEEP_ANY_RENDERER", "1", 1);
  Input(40, 30, true);
  ASSERT_EQ(sim.Render(), kHostErrNone);
  EXPECT_EQ(PathProbe::gpuCalls, 1);
  EXPECT_EQ(PathProbe::cpuCalls, 0);
  for (int32_t y = 0; y < 30; ++y)
    for (int32_t x = 0; x < 40; ++x)
      for (int c = 0; c < 4; ++c) {
        const uint32_t v = sim.Input().Get(x, y, c);
        ASSERT_EQ(sim.Output().Get(x, y, c), brg::HalfToHost16[brg::Host16ToHalf[v]]) << x << "," << y << "," << c;
      }
}

// A texture limit above what the bridge's input texture can hold: GL still
// starts with a pixel buffer no larger than that texture, frames it cannot
// hold go straight to the CPU, and the setting is reported once.
TEST_F(HostGpuRender, TextureLimitBeyondTheInputTextureIsHeldToIt) {
  const int savedWidth = brgGetMaxTexWidth(), savedHeight = brgGetMaxTexHeight();
  std::string dir = testing::TempDir() + "hostgpu-limit-XXXXXX";
  ASSERT_NE(mkdtemp(dir.data()), nullptr);
  int reports = 0;
  for (const int setting : {16384, 32768}) {
    SCOPED_TRACE(setting);
    std::ofstream(dir + "/settings.txt") << "maximumTextureResolution=" << setting << "\n";
    brgSetNullContext();
    brgDestroyOGL();
    HostSim limited;
    limited.UseEntryPoint(EntryPointFunc, nullptr, dir + "/hostgpu.so");
    testing::internal::CaptureStderr();
    ASSERT_EQ(limited.Setup(), kHostErrNone);
    ASSERT_EQ(limited.GlobalSetup(), kHostErrNone);
    const std::string said = testing::internal::GetCapturedStderr();
    for (size_t at = said.find("maximumTextureResolution"); at != std::string::npos;
         at = said.find("maximumTextureResolution", at + 1))
      ++reports;
    EXPECT_EQ(brgGetMaxTexWidth(), setting);
    EXPECT_TRUE(GpuAvailable);
    EXPECT_EQ(brgGetWidthInput(), kBrgInputTextureLimit);  // the pixel buffer's size
    EXPECT_EQ(brgGetHeightInput(), kBrgInputTextureLimit);

    limited.SetValue(pidx::kUseGpu, 1);
    limited.SetTime(0, 10, 300, 1000);
    for (const bool fits : {true, false}) {
      PathProbe::gpuCalls = PathProbe::cpuCalls = 0;
      limited.SetOutputDeep(false);
      limited.SetInput(MakePattern(kBrgInputTextureLimit + (fits ? 0 : 1), 8, false));
      ASSERT_EQ(limited.Render(), kHostErrNone);
      EXPECT_EQ(PathProbe::gpuCalls, fits ? 1 : 0) << fits;
      EXPECT_EQ(PathProbe::cpuCalls, fits ? 0 : 1) << fits;
    }
  }
  EXPECT_EQ(reports, 1);
  brgSetMaxTexWidth(savedWidth);
  brgSetMaxTexHeight(savedHeight);
  std::remove((dir + "/settings.txt").c_str());
  rmdir(dir.c_str());
}

}  // namespace
