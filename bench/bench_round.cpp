// CPU cost of the six round elements on a 1920 x 1080 frame at 8 and 16 bits,
// at their defaults and at element scale 2, against one full-frame screen
// pass over the same frame (BM_ScreenPass), the unit of the comparison.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "engine/FlareDefaults.h"
#include "engine/FlareEngine.h"
#include "engine/GlobalData.h"
#include "engine/PixelTarget.h"
#include "engine/Renderers.h"
#include "glbridge/glbridge.h"

namespace {

constexpr int kW = 1920, kH = 1080;

// A black frame with its screen table, profile planes and a context pointing into them. The
// vectors must not be resized or the struct copied while the context is in use, as its pointers
// would not follow.
struct BenchFrame {
  std::vector<uint8_t> table = std::vector<uint8_t>(65536);
  std::vector<uint8_t> pixels, profile;
  FrameContext ctx{};

  explicit BenchFrame(int bits) {
    BuildScreenTable(table.data());
    const int bpp = bits == 16 ? 8 : 4;
    pixels.assign(size_t(kW) * kH * bpp, 0);
    const int n = kW * 60;
    profile.assign(size_t(n) * 8, 0);
    uint8_t* p = profile.data();
    ctx.gainR = ctx.gainG = ctx.gainB = 1;
    ctx.brightness = 1;
    ctx.tintR = ctx.tintG = ctx.tintB = 1;
    // The light sits off centre, at about (576, 378).
    ctx.lightX = kW * 0.3f, ctx.lightY = kH * 0.35f;
    ctx.scale = 1;
    // The 8-bit and 16-bit planes overlap in one block of 8n bytes. With n = 115200, the 16-bit
    // planes start at bytes 0, 230400, 460800 and 691200, and the last ends exactly at the block's
    // end.
    ctx.profileR = p, ctx.profileG = p + n, ctx.profileB = p + 2 * n, ctx.profileScratch = p + 3 * n;
    ctx.profile16R = reinterpret_cast<uint16_t*>(p);
    ctx.profile16G = reinterpret_cast<uint16_t*>(p + 2 * n);
    ctx.profile16B = reinterpret_cast<uint16_t*>(p + 4 * n);
    ctx.profile16Scratch = reinterpret_cast<uint16_t*>(p + 6 * n);
    ctx.profileLength = n - 10;
    ctx.screenTable = table.data();
    ctx.pixels = pixels.data();
    ctx.rowBytes = kW * bpp;
    ctx.width = kW, ctx.height = kH;
    ctx.bytesPerPixel = static_cast<int16_t>(bpp);
    ctx.clipTop = 0, ctx.clipBottom = kH, ctx.clipLeft = 0, ctx.clipRight = kW;
    ctx.bits = static_cast<int16_t>(bits);
  }
};

// A request for 0 bytes is raised to 1, because calloc may return null for size 0 and that would
// look like a failed allocation.
void* ZeroAlloc(uint32_t n) { return std::calloc(n ? n : 1, 1); }

// Sets process-wide state, so each benchmark calls it for itself: a filtered run can start with
// any of them. The two allocator hooks must stay a pair, since free has to match calloc.
void Setup() {
  Engine().zeroAlloc = ZeroAlloc;
  Engine().free = std::free;
  brgDisable(BRG_GPU);
  brgEnable(BRG_CPU);
}

// The unit: every pixel of the frame screen-combined with one colour.
void ScreenPass(const FrameContext& c) {
  const PixelTarget t = PixelTarget::From(c);
  for (int y = 0; y < kH; ++y) {
    // The pointer starts at the red channel of the row's first pixel and moves a whole pixel at a
    // time, so it stays on red across the row.
    uint8_t* p = t.Red(0, y);
    for (int x = 0; x < kW; ++x, p += t.bytesPerPixel) {
      if (t.deep) {
        PixelTarget::ScreenDeep(p, 3000, 2000, 1000);
      } else {
        t.Screen8(p, 12, 8, 4);
      }
    }
  }
}

void BM_ScreenPass(benchmark::State& state) {
  Setup();
  BenchFrame f(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    ScreenPass(f.ctx);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_ScreenPass)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);

template <ElementType kType>
void BM_Round(benchmark::State& state) {
  Setup();
  BenchFrame f(static_cast<int>(state.range(0)));
  FlareElement e{};
  InitElement(kType, e);
  // The second argument multiplies the element's default scale, so 1 leaves the default as it is.
  e.scale *= static_cast<float>(state.range(1));
  // The last arm takes every type not named above it, so a further type needs its own arm or it
  // would be timed as RenderCircleSpread.
  const ElementRenderer render = kType == kGlowBall            ? RenderGlowBall
                                 : kType == kDisc               ? RenderDisc
                                 : kType == kEllipse            ? RenderEllipse
                                 : kType == kFadedRing          ? RenderFadedRing
                                 : kType == kEllipticalCaustic  ? RenderEllipticalCaustic
                                                                : RenderCircleSpread;
  // Each iteration also runs one screen pass over the same frame, timed apart:
  // the counter "passes" is the element's cost in screen passes, measured
  // under the same machine load.
  double element = 0, screen = 0;
  using Clock = std::chrono::steady_clock;
  // The library's own time for an iteration covers both the element and the screen pass. If they
  // take 6 ms and 2 ms, it reports about 8 ms while "passes" is 3.
  for (auto _ : state) {
    const auto t0 = Clock::now();
    benchmark::DoNotOptimize(render(f.ctx, e));
    // Forces the pixel writes to count as done before the clock is read, so that none of the work
    // slips into the neighbouring interval.
    benchmark::ClobberMemory();
    const auto t1 = Clock::now();
    ScreenPass(f.ctx);
    benchmark::ClobberMemory();
    const auto t2 = Clock::now();
    element += std::chrono::duration<double>(t1 - t0).count();
    screen += std::chrono::duration<double>(t2 - t1).count();
  }
  // Both sums cover the same iterations, so their count cancels out of the ratio.
  state.counters["passes"] = screen > 0 ? element / screen : 0;
}

// Four runs per element: each depth at scale 1 and at scale 2.
#define ROUND_BENCH(T) \
  BENCHMARK_TEMPLATE(BM_Round, T)->ArgsProduct({{8, 16}, {1, 2}})->Unit(benchmark::kMillisecond)
ROUND_BENCH(kGlowBall);
ROUND_BENCH(kDisc);
ROUND_BENCH(kEllipse);
ROUND_BENCH(kFadedRing);
ROUND_BENCH(kEllipticalCaustic);
ROUND_BENCH(kCircleSpread);

}  // namespace
