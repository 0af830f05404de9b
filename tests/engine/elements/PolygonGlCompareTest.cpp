// The four polygon renderers on real GL (through the bridge) against the CPU
// path, over black 8-bit frames. Flat interiors agree exactly by
// construction (screen over black is the colour itself on both paths); the
// shaded rims and the edges differ by sampling, so those differences are
// reported and bounded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "GlCompare.h"
#include "TestSupport.h"
#include "engine/FlareDefaults.h"
#include "engine/Renderers.h"
#include "glbridge/glbridge.h"

namespace {

constexpr int kW = 192, kH = 144;

struct TypeRenderer {
  ElementType type;
  const char* name;
  ElementRenderer render;
};
const TypeRenderer kRenderers[] = {{kSinglePoly, "SinglePoly", RenderSinglePoly},
                                   {kPolySpread, "PolySpread", RenderPolySpread},
                                   {kPolySpikeBall, "PolySpikeBall", RenderPolySpikeBall},
                                   {kStarCaustic, "StarCaustic", RenderStarCaustic}};

void Place(const TypeRenderer& t, FlareElement& e, FrameContext& c) {
  InitElement(t.type, e);
  c.lightX = 150.0f;
  c.lightY = 40.0f;
  c.phase = 0.4f;
  c.scale = 3.0f;  // large enough for flat interiors at this frame size
}

// Renders on one path into a fresh black frame.
bool Render(const TypeRenderer& t, bool gpu, GuardedFrame& frame) {
  FrameContext& c = frame.ctx;
  FlareElement e{};
  Place(t, e, c);
  frame.Fill(0);
  if (!gpu) {
    UseCpuPath();
    return t.render(c, e);
  }
  bool ok = BeginGlFrame(c, kW, kH);
  ok = ok && t.render(c, e);
  return EndGlFrame(c, kW, kH, ok);
}

class PolygonsOnGl : public GlCompareTest {
 protected:
  AllocHooks hooks;
};

// Pixels of frame a at level 4 or more with frame b black (all channels 0)
// within two pixels. The dim shaded tips differ by a level or two: the CPU
// truncates its shaded levels, GL rounds.
int LitAwayFrom(const GuardedFrame& a, const GuardedFrame& b) {
  auto level = [](const GuardedFrame& f, int x, int y) {
    return std::max({f.At(x, y, 0), f.At(x, y, 1), f.At(x, y, 2)});
  };
  int n = 0;
  for (int y = 0; y < kH; ++y) {
    for (int x = 0; x < kW; ++x) {
      if (level(a, x, y) < 4) continue;
      bool near = false;
      for (int dy = -2; dy <= 2 && !near; ++dy) {
        for (int dx = -2; dx <= 2 && !near; ++dx) {
          const int u = x + dx, w = y + dy;
          near = u >= 0 && w >= 0 && u < kW && w < kH && level(b, u, w) > 0;
        }
      }
      n += !near;
    }
  }
  return n;
}

// A pixel whose 5 x 5 neighbourhood has one CPU level: inside a flat area.
bool Flat(const GuardedFrame& f, int x, int y, int c) {
  const uint32_t v = f.At(x, y, c);
  for (int dy = -2; dy <= 2; ++dy) {
    for (int dx = -2; dx <= 2; ++dx) {
      const int u = x + dx, w = y + dy;
      if (u < 0 || w < 0 || u >= kW || w >= kH || f.At(u, w, c) != v) return false;
    }
  }
  return true;
}

TEST_F(PolygonsOnGl, CpuAndGpuAgree) {
  for (const TypeRenderer& t : kRenderers) {
    GuardedFrame cpu(kW, kH, 8), gpu(kW, kH, 8);
    ASSERT_TRUE(Render(t, false, cpu)) << t.name;
    ASSERT_TRUE(Render(t, true, gpu)) << t.name;
    double sum = 0, lightCpu = 0, lightGpu = 0;
    int worst = 0, flatPixels = 0, flatOff = 0;
    for (int y = 0; y < kH; ++y) {
      for (int x = 0; x < kW; ++x) {
        for (int ch = 0; ch < 3; ++ch) {
          const int a = int(cpu.At(x, y, ch)), b = int(gpu.At(x, y, ch));
          sum += std::abs(a - b);
          worst = std::max(worst, std::abs(a - b));
          lightCpu += a;
          lightGpu += b;
          if (a != 0 && Flat(cpu, x, y, ch)) {
            ++flatPixels;
            flatOff += a != b;
          }
        }
      }
    }
    const double mean = sum / (kW * kH * 3);
    std::printf("%-14s mean |cpu - gpu| %6.3f  max %3d  light gpu/cpu %.4f  flat %d (%d off)\n",
                t.name, mean, worst, lightGpu / std::max(lightCpu, 1.0), flatPixels, flatOff);
    RecordProperty(std::string(t.name) + " mean", std::to_string(mean));
    RecordProperty(std::string(t.name) + " max", worst);
    EXPECT_GT(lightCpu, 0) << t.name;
    // The CPU truncates its shaded levels (edge colours, 8.8 steps), GL
    // rounds: dim shaded fans come out brighter on the GPU, never darker.
    EXPECT_GT(lightGpu / lightCpu, 0.97) << t.name;
    EXPECT_LT(lightGpu / lightCpu, 1.35) << t.name;
    // Worst for the spike fan, whose shaded triangles overlap many times.
    EXPECT_LT(mean, 3.0) << t.name;
    EXPECT_EQ(LitAwayFrom(cpu, gpu), 0) << t.name << ": CPU light where the GPU has none";
    EXPECT_EQ(LitAwayFrom(gpu, cpu), 0) << t.name << ": GPU light where the CPU has none";
    // A single flat layer over black is the colour itself on both paths.
    if (t.type == kSinglePoly) {
      EXPECT_GT(flatPixels, 300);
      EXPECT_EQ(flatOff, 0) << t.name << ": flat interiors differ";
    }
    EXPECT_TRUE(cpu.GuardsIntact()) << t.name;
  }
}

}  // namespace
