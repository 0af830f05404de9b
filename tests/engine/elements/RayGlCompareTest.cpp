// The nine ray renderers on real GL (through the bridge) against the CPU path,
// over black 8-bit frames. The paths differ by design (textured quads against
// box coverage), so the differences are reported; what both must agree on is
// where light may fall: nothing farther than a few pixels from a ray.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "GlCompare.h"
#include "TestSupport.h"
#include "engine/FlareDefaults.h"
#include "engine/RayDrawing.h"
#include "engine/Renderers.h"
#include "glbridge/glbridge.h"

namespace {

constexpr int kW = 192, kH = 144;

struct TypeRenderer {
  int16_t type;
  const char* name;
  ElementRenderer render;
};
const TypeRenderer kRenderers[] = {
    {kSpikeBall, "SpikeBall", RenderSpikeBall},
    {kStarFilter, "StarFilter", RenderStarFilter},
    {kStripe, "Stripe", RenderStripe},
    {kRandomFan, "RandomFan", RenderRandomFan},
    {kPhotonSpikeBall, "PhotonSpikeBall", RenderPhotonSpikeBall},
    {kSparkle, "Sparkle", RenderSparkle},
    {kChromaFan, "ChromaFan", RenderChromaFan},
    {kChromaHoop, "Chroma Hoop", RenderChromaHoop},
    {kApertureReflection, "Aperture Reflection", RenderApertureReflection}};

std::vector<Ray>* gSeen = nullptr;
bool SeeAndDraw(FrameContext& context, const Ray& ray) {
  gSeen->push_back(ray);
  return DrawRay(context, ray);
}

void Place(const TypeRenderer& t, FlareElement& e, FrameContext& c) {
  InitElement(t.type, e);
  c.lightX = 130, c.lightY = 50, c.phase = 0.4f;
  if (t.type == kApertureReflection) c.lightX = -(1400 - 1000) * kW * 0.000125f;
}

// Renders on the chosen path into a fresh black frame; the rays are recorded.
bool Render(const TypeRenderer& t, bool gpu, GuardedFrame& frame, std::vector<Ray>& rays) {
  FrameContext& c = frame.ctx;
  FlareElement e{};
  Place(t, e, c);
  frame.Fill(0, 0, 0, 255);
  gSeen = &rays;
  SetRaySink(SeeAndDraw);
  bool ok = true;
  if (gpu) {
    ok = BeginGlFrame(c, kW, kH);
    ResetRayTexture(c, e);
    ok = ok && t.render(c, e);
    ok = EndGlFrame(c, kW, kH, ok);
  } else {
    brgDisable(BRG_GPU);
    brgEnable(BRG_CPU);
    ResetRayTexture(c, e);
    ok = t.render(c, e);
  }
  SetRaySink(nullptr);
  return ok;
}

// Pixels within `reach` of any ray with some colour.
std::vector<bool> NearRays(const std::vector<Ray>& rays, float reach) {
  std::vector<bool> near(kW * kH, false);
  for (const Ray& r : rays) {
    if (RayDrawsNothing(r)) continue;
    const float len = std::hypot(r.x1 - r.x0, r.y1 - r.y0);
    const int steps = static_cast<int>(std::min(len * 2, 20000.0f)) + 1;
    for (int i = 0; i <= steps; ++i) {
      const float x = r.x0 + (r.x1 - r.x0) * i / steps, y = r.y0 + (r.y1 - r.y0) * i / steps;
      if (x < -reach - 1 || y < -reach - 1 || x > kW + reach || y > kH + reach) continue;
      for (int py = static_cast<int>(y - reach); py <= static_cast<int>(y + reach) + 1; ++py)
        for (int px = static_cast<int>(x - reach); px <= static_cast<int>(x + reach) + 1; ++px)
          if (px >= 0 && py >= 0 && px < kW && py < kH &&
              std::hypot(px + 0.5f - x, py + 0.5f - y) <= reach)
            near[py * kW + px] = true;
    }
  }
  return near;
}

using RaysOnGl = GlCompareTest;

TEST_F(RaysOnGl, CpuAndGpuLightTheSamePlaces) {
  for (const TypeRenderer& t : kRenderers) {
    GuardedFrame cpu(kW, kH, 8), gpu(kW, kH, 8);
    std::vector<Ray> cpuRays, gpuRays;
    ASSERT_TRUE(Render(t, false, cpu, cpuRays)) << t.name;
    ASSERT_TRUE(Render(t, true, gpu, gpuRays)) << t.name;
    ASSERT_EQ(cpuRays.size(), gpuRays.size()) << t.name;

    // The GPU quads reach 1.44 pixels to the side of a ray; linear filtering
    // and pixel centres add a little more.
    const std::vector<bool> near = NearRays(gpuRays, 3.5f);
    double sum = 0;
    int worst = 0, strayGpu = 0, strayCpu = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        for (int ch = 0; ch < 3; ++ch) {
          const int a = static_cast<int>(cpu.At(x, y, ch)), b = static_cast<int>(gpu.At(x, y, ch));
          sum += std::abs(a - b);
          worst = std::max(worst, std::abs(a - b));
          if (!near[y * kW + x]) strayGpu += b != 0, strayCpu += a != 0;
        }
    const double mean = sum / (kW * kH * 3);
    std::printf("%-20s rays %5zu  mean |cpu - gpu| %6.3f  max %3d\n", t.name, gpuRays.size(),
                mean, worst);
    RecordProperty(std::string(t.name) + " mean", std::to_string(mean));
    RecordProperty(std::string(t.name) + " max", worst);
    EXPECT_EQ(strayGpu, 0) << t.name << ": GPU light away from every ray";
    EXPECT_EQ(strayCpu, 0) << t.name << ": CPU light away from every ray";
    EXPECT_TRUE(cpu.CanariesIntact() && gpu.CanariesIntact()) << t.name;
  }
}

// A lone ray on both paths: the two put their light in the same rows, and
// the GPU leaves the frame black where the ray has no colour.
TEST_F(RaysOnGl, SingleRaysAgreeOnPlacement) {
  const Ray rays[] = {{20, 40, 150, 40, 1, 1.8f, 0.5f, 0.25f, RayKind::kCentred},
                      {30, 20, 30, 120, 0.8f, 1.8f, 0.8f, 0.8f, RayKind::kFromStart},
                      {10, 10, 180, 130, 1, 1.8f, 1, 1, RayKind::kFromStart}};
  for (const Ray& ray : rays) {
    GuardedFrame cpu(kW, kH, 8), gpu(kW, kH, 8);
    std::vector<Ray> seen;
    FrameContext& c = gpu.ctx;
    gpu.Fill(0, 0, 0, 255);
    ASSERT_TRUE(BeginGlFrame(c, kW, kH));
    rayTextureBound = 0;
    ASSERT_TRUE(DrawRay(c, ray));
    ASSERT_TRUE(EndGlFrame(c, kW, kH, true));
    DrawRayCpu(cpu.ctx, ray);
    // Light-weighted centre of each path's pixels: within a pixel of each other.
    double w[2] = {0, 0}, cx[2] = {0, 0}, cy[2] = {0, 0};
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        const double v[2] = {static_cast<double>(cpu.At(x, y, 0)), static_cast<double>(gpu.At(x, y, 0))};
        for (int k = 0; k < 2; ++k) w[k] += v[k], cx[k] += v[k] * x, cy[k] += v[k] * y;
      }
    ASSERT_GT(w[0], 0);
    ASSERT_GT(w[1], 0);
    const double length = std::hypot(ray.x1 - ray.x0, ray.y1 - ray.y0);
    // Across the ray the two agree closely; along it their fall-offs differ.
    const double ux = (ray.x1 - ray.x0) / length, uy = (ray.y1 - ray.y0) / length;
    const double dx = cx[0] / w[0] - cx[1] / w[1], dy = cy[0] / w[0] - cy[1] / w[1];
    EXPECT_LT(std::fabs(dx * -uy + dy * ux), 1.0) << ray.x0 << "," << ray.y0;
    std::printf("ray (%g,%g)-(%g,%g) kind %d: light cpu %.0f gpu %.0f\n", ray.x0, ray.y0, ray.x1,
                ray.y1, static_cast<int>(ray.kind), w[0], w[1]);
  }
}

}  // namespace
