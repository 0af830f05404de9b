// The polygon elements on the CPU at 1920 x 1080, 8 and 16 bits, each at its
// defaults, next to one full-frame screen pass for scale: drawn into the
// frame at once, and into the 256 x 256 tiles of 3- or 6-byte pixels a
// motion-blurred frame is drawn in, one tile after the other.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "engine/FlareDefaults.h"
#include "engine/FlareEngine.h"
#include "engine/GlobalData.h"
#include "engine/PixelTarget.h"
#include "engine/Renderers.h"
#include "glbridge/glbridge.h"

namespace {

// Times four polygon renderers by calling them directly on a hand-built frame context. Frame
// supplies the pixels, the screen table and the allocation hooks and switches the bridge to the
// CPU, so one must exist before a renderer is called. BM_Element picks the renderer from the
// element type, and BM_ScreenPass gives the yardstick on the same kind of frame.
constexpr int kW = 1920, kH = 1080;

// A request for 0 bytes becomes 1, because calloc(0) may return null, which would look like a
// failed allocation.
void* ZeroAlloc(uint32_t n) { return std::calloc(n ? n : 1, 1); }
void Release(void* p) { std::free(p); }

struct Frame {
  explicit Frame(int bits) : pixels(size_t(kW) * kH * (bits == 8 ? 4 : 8), 0) {
    // Built by the first Frame and shared by later ones; being static, it outlives each context
    // that points to it.
    static std::vector<uint8_t> table = [] {
      std::vector<uint8_t> t(kTableEntries);
      BuildScreenTable(t.data());
      return t;
    }();
    Engine().zeroAlloc = ZeroAlloc;
    Engine().free = Release;
    brgDisable(BRG_GPU);
    brgEnable(BRG_CPU);
    ctx.width = kW;
    ctx.height = kH;
    ctx.bits = int16_t(bits);
    ctx.bytesPerPixel = int16_t(bits == 8 ? 4 : 8);
    ctx.rowBytes = kW * ctx.bytesPerPixel;
    ctx.pixels = pixels.data();
    // The left and top clip edges keep the zero from ctx{}, so the clip is the whole frame.
    ctx.clipRight = kW;
    ctx.clipBottom = kH;
    ctx.screenTable = table.data();
    ctx.brightness = 1.0f;
    ctx.scale = 1.0f;
    ctx.gainR = ctx.gainG = ctx.gainB = 1.0f;
    ctx.lightX = 1400.0f;
    ctx.lightY = 300.0f;
    ctx.phase = 0.25f;
  }
  std::vector<uint8_t> pixels;
  FrameContext ctx{};
};

// Every pixel screened with one colour: the unit the element costs compare to.
void BM_ScreenPass(benchmark::State& state) {
  Frame f(int(state.range(0)));
  const PixelTarget t = PixelTarget::From(f.ctx);
  for (auto _ : state) {
    for (int y = 0; y < kH; ++y) {
      uint8_t* p = t.Red(0, y);
      // The pointer steps one whole pixel from the red channel, so it stays on red: 4 bytes at 8
      // bits, 8 at 16.
      for (int x = 0; x < kW; ++x, p += t.bytesPerPixel) {
        if (t.deep) {
          PixelTarget::ScreenDeep(p, 1000, 2000, 3000);
        } else {
          t.Screen8(p, 10, 20, 30);
        }
      }
    }
    benchmark::DoNotOptimize(f.pixels.data());
  }
}

// The renderer of one of the four polygon elements.
ElementRenderer RendererOf(ElementType type) {
  return type == kSinglePoly      ? RenderSinglePoly
         : type == kPolySpread    ? RenderPolySpread
         : type == kPolySpikeBall ? RenderPolySpikeBall
                                  : RenderStarCaustic;
}

void BM_Element(benchmark::State& state, ElementType type) {
  Frame f(int(state.range(0)));
  FlareElement e;
  InitElement(type, e);
  const ElementRenderer render = RendererOf(type);
  for (auto _ : state) {
    if (!render(f.ctx, e)) state.SkipWithError("renderer failed");
    benchmark::DoNotOptimize(f.pixels.data());
  }
}

// The element drawn once per tile, each tile clipped to its own rectangle on
// one reused tile buffer, as a blurred frame's sub-frames are.
void BM_ElementTiles(benchmark::State& state, ElementType type) {
  constexpr int kTile = 256;
  const int bits = int(state.range(0));
  Frame f(bits);
  const int16_t bytes = int16_t(bits == 8 ? 3 : 6);
  std::vector<uint8_t> tile(size_t(kTile) * kTile * bytes, 0);
  f.ctx.pixels = tile.data();
  f.ctx.bytesPerPixel = bytes;
  f.ctx.rowBytes = kTile * bytes;
  FlareElement e;
  InitElement(type, e);
  const ElementRenderer render = RendererOf(type);
  for (auto _ : state) {
    for (int top = 0; top < kH; top += kTile) {
      for (int left = 0; left < kW; left += kTile) {
        f.ctx.clipTop = int16_t(top);
        f.ctx.clipLeft = int16_t(left);
        f.ctx.clipBottom = int16_t(std::min(top + kTile, kH));
        f.ctx.clipRight = int16_t(std::min(left + kTile, kW));
        if (!render(f.ctx, e)) state.SkipWithError("renderer failed");
      }
    }
    benchmark::DoNotOptimize(tile.data());
  }
}

}  // namespace

BENCHMARK(BM_ScreenPass)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Element, SinglePoly, kSinglePoly)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Element, PolySpread, kPolySpread)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Element, PolySpikeBall, kPolySpikeBall)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Element, StarCaustic, kStarCaustic)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ElementTiles, SinglePoly, kSinglePoly)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ElementTiles, PolySpread, kPolySpread)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ElementTiles, PolySpikeBall, kPolySpikeBall)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ElementTiles, StarCaustic, kStarCaustic)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
