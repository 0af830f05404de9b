// The nine ray renderers on the CPU path at 1920x1080, 8 and 16 bits, at their
// defaults and at high counts. Counters: rays per second, and the time of one
// render as a multiple of one full-frame screen pass at the same depth.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/FlareDefaults.h"
#include "engine/GlobalData.h"
#include "engine/Maths.h"
#include "engine/RayDrawing.h"
#include "engine/Renderers.h"
#include "glbridge/glbridge.h"

namespace {

// Measures how long the ray renderers take, how many rays they draw, and how that compares with a
// full-frame screen pass. Run is the common path: it prepares the frame and element, counts the
// rays in an extra render, then times the loop and derives the counters. The RAY_BENCH macro makes
// two benchmarks for each renderer, one at the defaults and one with a function that raises the
// load. The screen table and the screen-pass times are computed once and kept for the process.
constexpr int kW = 1920, kH = 1080;

// The table is built on the first call and never freed, so the pointer stays valid for each Frame.
const uint8_t* ScreenTable() {
  static std::vector<uint8_t> table = [] {
    std::vector<uint8_t> t(kTableEntries);
    BuildScreenTable(t.data());
    return t;
  }();
  return table.data();
}

// c.pixels points into bytes, so copies of the context still draw into this frame.
struct Frame {
  explicit Frame(int bits) : bytes(static_cast<size_t>(kW) * kH * (bits == 16 ? 8 : 4)) {
    c.width = kW, c.height = kH, c.bits = static_cast<int16_t>(bits);
    c.bytesPerPixel = static_cast<int16_t>(bits == 16 ? 8 : 4);
    c.rowBytes = kW * c.bytesPerPixel;
    c.clipRight = kW, c.clipBottom = kH;
    c.pixels = bytes.data();
    c.screenTable = ScreenTable();
    c.gainR = c.gainG = c.gainB = 1, c.brightness = 1;
    c.tintR = c.tintG = c.tintB = 1;
    c.lightX = 1300, c.lightY = 400, c.scale = 1, c.phase = 0.4f;
  }
  std::vector<uint8_t> bytes;
  FrameContext c{};
};

// One screen combine of a constant level into every pixel of the frame.
void ScreenPass(Frame& f) {
  const int bpp = f.c.bytesPerPixel;
  for (size_t p = 0; p < f.bytes.size(); p += bpp) {
    if (bpp == 4) {
      // Channel 0 of the pixel is left alone. The table is indexed by old value * 256 + new level:
      // an old value of 10 reads entry 2600.
      for (int k = 1; k < 4; ++k) f.bytes[p + k] = f.c.screenTable[f.bytes[p + k] * 256 + 40];
    } else {
      uint16_t* q = reinterpret_cast<uint16_t*>(&f.bytes[p]);
      for (int k = 1; k < 4; ++k) q[k] = Screen16(q[k], 10000);
    }
  }
}

double ScreenPassSeconds(int bits) {
  static double seconds[2] = {0, 0};
  // Index 0 serves 8 bits and index 1 serves 16. A stored 0 means not yet measured, so each depth
  // is timed once, as the mean of five passes.
  double& s = seconds[bits == 16];
  if (s == 0) {
    Frame f(bits);
    ScreenPass(f);  // touch every page before timing
    const auto t0 = std::chrono::steady_clock::now();
    for (int i = 0; i < 5; ++i) ScreenPass(f);
    s = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() / 5;
  }
  return s;
}

size_t RayCount(const FlareElement& element, FrameContext c, ElementRenderer render) {
  static size_t count = 0;
  count = 0;
  SetRaySink([](FrameContext&, const Ray&) { return ++count, true; });
  FlareElement e = element;
  render(c, e);
  SetRaySink(nullptr);
  return count;
}

void Run(benchmark::State& state, int16_t type, ElementRenderer render, bool high,
         void (*raise)(FlareElement&, FrameContext&)) {
  const int bits = static_cast<int>(state.range(0));
  brgDisable(BRG_GPU);
  brgEnable(BRG_CPU);
  Frame f(bits);
  FlareElement e{};
  InitElement(type, e);
  // Aperture Reflection draws only near the edges: on the left trigger line.
  if (type == kApertureReflection) f.c.lightX = -(1400 - 1000) * kW * 0.000125f;
  if (high) raise(e, f.c);
  const size_t rays = RayCount(e, f.c, render);
  const auto t0 = std::chrono::steady_clock::now();
  for (auto _ : state) {
    FlareElement copy = e;
    benchmark::DoNotOptimize(render(f.c, copy));
  }
  const double perRender =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count() /
      static_cast<double>(state.iterations());
  state.counters["rays"] = static_cast<double>(rays);
  state.counters["rays_per_s"] = benchmark::Counter(static_cast<double>(rays),
                                                    benchmark::Counter::kIsIterationInvariantRate);
  state.counters["x_screen_pass"] = perRender / ScreenPassSeconds(bits);
}

// Fills the raise argument of the default runs, where high is false and it is not called.
void Keep(FlareElement&, FrameContext&) {}

// RAISE must be a lambda without captures, to convert to a function pointer. A comma in its body
// outside parentheses would split the macro argument, so statements there are separated by
// semicolons.
#define RAY_BENCH(NAME, TYPE, RENDER, RAISE)                                              \
  void BM_##NAME(benchmark::State& s) { Run(s, TYPE, RENDER, false, Keep); }              \
  void BM_##NAME##_High(benchmark::State& s) { Run(s, TYPE, RENDER, true, RAISE); }      \
  BENCHMARK(BM_##NAME)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);                   \
  BENCHMARK(BM_##NAME##_High)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

RAY_BENCH(SpikeBall, kSpikeBall, RenderSpikeBall, [](FlareElement& e, FrameContext&) { e.count = 100; })
RAY_BENCH(StarFilter, kStarFilter, RenderStarFilter,
          [](FlareElement& e, FrameContext&) { e.count = 100; e.sides = 16; e.option = 1; })
RAY_BENCH(Stripe, kStripe, RenderStripe, [](FlareElement& e, FrameContext&) { e.softness = 50; })
RAY_BENCH(RandomFan, kRandomFan, RenderRandomFan, [](FlareElement& e, FrameContext&) { e.count = 100; })
RAY_BENCH(PhotonSpikeBall, kPhotonSpikeBall, RenderPhotonSpikeBall,
          [](FlareElement& e, FrameContext&) { e.count = 100; })
RAY_BENCH(Sparkle, kSparkle, RenderSparkle, [](FlareElement& e, FrameContext&) { e.count = 100; })
RAY_BENCH(ChromaFan, kChromaFan, RenderChromaFan,
          [](FlareElement& e, FrameContext&) { e.count = 100; e.sides = 16; })
RAY_BENCH(ChromaHoop, kChromaHoop, RenderChromaHoop, [](FlareElement& e, FrameContext&) { e.count = 100; })
RAY_BENCH(ApertureReflection, kApertureReflection, RenderApertureReflection,
          [](FlareElement& e, FrameContext& c) {  // at the top-left corner: two edges
            // Run has already moved lightX to -96, so the light lands at (-96, -96).
            e.softness = 50; e.option = 1; c.lightY = c.lightX;
          })

// DrawRayCpu alone: 64 rays of 600 pixels from the middle of the frame,
// turned by `turn` radians plus up to 45 degrees across the fan, so that one
// run walks along x (turn 0) and the other along y (turn pi / 2). Counter:
// steps (pixels along the major axis) per second.
void BM_DrawRayCpu(benchmark::State& state, float turn) {
  const int bits = static_cast<int>(state.range(0));
  Frame f(bits);
  std::vector<Ray> rays;
  double steps = 0;
  for (int i = 0; i < 64; ++i) {
    const float a = turn + (static_cast<float>(i) / 64 - 0.5f) * 1.5707963f;
    const float x1 = 960 + 600 * std::cos(a), y1 = 540 + 600 * std::sin(a);
    rays.push_back(Ray{960, 540, x1, y1, 0.9f, kRayWidth, 0.7f, 0.5f,
                       i % 2 ? RayKind::kCentred : RayKind::kFromStart});
    steps += std::floor(std::max(std::fabs(x1 - 960), std::fabs(y1 - 540)));
  }
  for (auto _ : state) {
    for (const Ray& r : rays) DrawRayCpu(f.c, r);
    benchmark::ClobberMemory();
  }
  state.counters["steps_per_s"] =
      benchmark::Counter(steps, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK_CAPTURE(BM_DrawRayCpu, AlongX, 0.0f)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DrawRayCpu, AlongY, 1.5707963f)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

}  // namespace
