// The six round types drawn on the real GL (Mesa, headless) and on the CPU
// over black at 8 bits, through the engine's frame bracket. The paths differ
// by design in places (the GPU disc reaches twice the lit radius with a black
// outer half, linear texel filtering, the faded ellipse's fade span, the
// caustic's gains), so the comparison is a mean and a maximum difference per
// type: tight where the two paths draw the same shape, elsewhere a bound a
// little above the measured difference.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>

#include "ElementBuilder.h"
#include "GlStart.h"
#include "TestSupport.h"
#include "engine/FlareDefaults.h"
#include "engine/FlareEngine.h"
#include "engine/Renderers.h"
#include "glbridge/glbridge.h"

namespace {

constexpr int kW = 320, kH = 240;

struct Type {
  const char* name;
  ElementType type;
  ElementRenderer render;
  double meanBound, maxBound;  // 0: not bounded
};

class RoundGl : public GlCompareTest {
 protected:
  AllocHooks hooks;
};

void Place(GuardedFrame& f) {
  f.ctx.lightX = 110.0f;
  f.ctx.lightY = 85.0f;
}

bool DrawGpu(const Type& t, FlareElement e, GuardedFrame& f) {
  brgDisable(BRG_CPU);
  brgEnable(BRG_GPU);
  f.ctx.texelRow = nullptr;  // the frame bracket allocates its own
  Engine().BindFrameContext(&f.ctx);
  if (!Engine().BeginFrame()) return false;
  const bool ok = t.render(f.ctx, e);
  brgTexEnvf_Replace();
  return Engine().EndFrame() && ok;
}

void DrawCpu(const Type& t, FlareElement e, GuardedFrame& f) {
  brgDisable(BRG_GPU);
  brgEnable(BRG_CPU);
  t.render(f.ctx, e);
  brgDisable(BRG_CPU);
  brgEnable(BRG_GPU);
}

TEST_F(RoundGl, CpuAndGpuOverBlack) {
  const Type types[] = {
      {"GlowBall", kGlowBall, RenderGlowBall, 0.5, 16},
      {"Disc", kDisc, RenderDisc, 0.5, 16},
      // Measured 0.245 / 13, 0.271 / 40 and 0.126 / 42 on llvmpipe; the
      // bounds leave a margin for other GL drivers' filtering.
      {"Ellipse", kEllipse, RenderEllipse, 0.35, 20},
      {"FadedRing", kFadedRing, RenderFadedRing, 0.4, 55},
      {"EllipticalCaustic", kEllipticalCaustic, RenderEllipticalCaustic, 0.2, 55},
      {"CircleSpread", kCircleSpread, RenderCircleSpread, 0.1, 0},
  };
  for (const Type& t : types) {
    SCOPED_TRACE(t.name);
    const FlareElement e = MakeElement(t.type);
    brgInitETexCache();
    GuardedFrame cpu(kW, kH, 8), gpu(kW, kH, 8);
    Place(cpu);
    Place(gpu);
    DrawCpu(t, e, cpu);
    ASSERT_TRUE(DrawGpu(t, e, gpu));
    double sum = 0;
    int worst = 0;
    uint64_t litCpu = 0, litGpu = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        for (int ch = 0; ch < 3; ++ch) {
          const int a = int(cpu.At(x, y, ch)), b = int(gpu.At(x, y, ch));
          sum += std::abs(a - b);
          worst = std::max(worst, std::abs(a - b));
          litCpu += a, litGpu += b;
        }
    const double mean = sum / (kW * kH * 3.0);
    std::printf("[ round-gl ] %-18s mean |cpu-gpu| %.3f  max %d  sum cpu %llu gpu %llu\n", t.name,
                mean, worst, static_cast<unsigned long long>(litCpu),
                static_cast<unsigned long long>(litGpu));
    EXPECT_GT(litGpu, 0u);
    if (t.meanBound > 0) {
      EXPECT_LE(mean, t.meanBound);
    }
    if (t.maxBound > 0) {
      EXPECT_LE(worst, t.maxBound);
    }
  }
}

}  // namespace
