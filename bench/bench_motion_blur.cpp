// Motion blur through the host stand-in, on the CPU path.
//
// BM_Wide / BM_Small: the Brio edition's default flare against the same frame
// without blur, on a wide frame (a long row of tiles) and a small one (one
// tile).
//
// BM_BlurRatio: a few presets and single-element modules on a 1920 x 1080
// frame, the light moving from (200, 150) to (600, 300) over one frame with a
// 180-degree shutter, as `halocraft render --shutter 180 --key ...` sets it.
// Each iteration renders the still frame and the blurred frame. Counters:
//   single_ms  the still frame;
//   blur_ms    the blurred frame;
//   subframes  N, the sub-frames the blur draws;
//   ratio      blur_ms / (N x single_ms): at most 1 plus the accumulation's
//              share when the blur adds nothing but its N renders.
//   stills_ms  N still frames with the light where each sub-frame has it:
//              the drawing the blur has to do, sub-frame by sub-frame;
//   overhead   blur_ms / stills_ms: what the tiles and the accumulation add.
//
// BM_Accumulate: the accumulation alone over a 1920 x 1080 frame of 256 x 256
// tiles with N sub-frames, as the blurred render runs it: the sums, the
// average, the composite onto the output and the tile's clear, without any
// drawing, over tiles that hold a few drawn values. Counters:
//   ms            one frame's accumulation;
//   composite_ms  the part of it spent compositing the averaged tiles.
//
// The families report different counters: for CSV output, which needs the
// same counters in every row, run one family at a time (--benchmark_filter).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>
#include <vector>

#include "engine/FrameRender.h"
#include "engine/GlobalData.h"
#include "glbridge/glbridge.h"
#include "host/sim/HostSim.h"

namespace {

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

void Render(benchmark::State& state, int32_t width, int32_t height, bool blur) {
  HostSim sim;
  std::string error;
  if (!sim.LoadModule(HC_PLUGIN_DIR "/HalocraftBrio.so", &error) || sim.Setup() != kHostErrNone) {
    state.SkipWithError(("cannot load the Brio module: " + error).c_str());
    return;
  }
  sim.SetOutputDeep(false);
  sim.SetInput(MakeBackground(width, height, false));
  sim.SetTime(0, 1, 30, 300);
  sim.SetQuality(1);
  sim.SetShutterAngle(blur ? 1 << 15 : 0);
  for (auto _ : state) benchmark::DoNotOptimize(sim.Render());
}

void BM_Wide8192x64(benchmark::State& state) { Render(state, 8192, 64, false); }
void BM_Wide8192x64Blurred(benchmark::State& state) { Render(state, 8192, 64, true); }
void BM_Small320x180(benchmark::State& state) { Render(state, 320, 180, false); }
void BM_Small320x180Blurred(benchmark::State& state) { Render(state, 320, 180, true); }

BENCHMARK(BM_Wide8192x64)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Wide8192x64Blurred)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Small320x180)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Small320x180Blurred)->Unit(benchmark::kMillisecond);

constexpr int32_t kW = 1920, kH = 1080;
constexpr int32_t kLightParam = 3, kBrioPresetParam = 6;
constexpr float kX0 = 200, kY0 = 150, kX1 = 600, kY1 = 300;
constexpr HostFixed kShutter180 = 1 << 15;

// The command-line tool's set-up: frame 0 at 30 frames a second, high
// quality, the GPU checkbox off, the light keyed at frames 0 and 1.
bool Ready(HostSim& sim, const std::string& module, int32_t preset, bool deep) {
  std::string error;
  if (!sim.LoadModule(std::string(HC_PLUGIN_DIR) + "/" + module + ".so", &error)) return false;
  sim.SetInput(MakeBackground(kW, kH, deep));
  sim.SetOutputDeep(deep);
  sim.SetTime(0, 1, 30, 1);
  sim.SetQuality(1);
  if (sim.GlobalSetup() != kHostErrNone || sim.ParamsSetup() != kHostErrNone) return false;
  if (preset > 0) sim.SetValue(kBrioPresetParam, preset);
  const int32_t gpu = sim.FindParam("GPU");
  if (gpu < 0) return false;
  sim.SetValue(gpu, 0);
  auto fixed = [](float v) { return HostFixed(v * 65536.0f); };
  sim.SetKey(kLightParam, 0, SimValue::Point(fixed(kX0), fixed(kY0)));
  sim.SetKey(kLightParam, 1, SimValue::Point(fixed(kX1), fixed(kY1)));
  return sim.SequenceSetup() == kHostErrNone;
}

void BM_BlurRatio(benchmark::State& state, const char* module, int32_t preset, bool deep) {
  HostSim sim;
  if (!Ready(sim, module, preset, deep)) {
    state.SkipWithError("set-up failed");
    return;
  }
  const int32_t n = SubFrameCount(LightTravel(kX0, kY0, kX1, kY1, kShutter180), true);
  double single = 0, blurred = 0;
  for (auto _ : state) {
    sim.SetShutterAngle(0);
    auto t0 = Clock::now();
    HostErr err = sim.RenderAt(0);
    single += Since(t0);
    sim.SetShutterAngle(kShutter180);
    t0 = Clock::now();
    if (err == kHostErrNone) err = sim.RenderAt(0);
    blurred += Since(t0);
    if (err != kHostErrNone || !brgIsEnabled(BRG_CPU)) {
      state.SkipWithError(err != kHostErrNone ? "render failed" : "not on the CPU path");
      return;
    }
    sim.ClearLogs();
  }
  // The same sub-frames as still frames: the light keyed where sub-frame k
  // puts it, t = k x shutter / (N - 1) along the travel to the next frame.
  double stills = 0;
  sim.SetShutterAngle(0);
  for (int32_t k = 0; k < n && n > 1; ++k) {
    const float t = float(k) * (float(kShutter180) / 65536.0f) / float(n - 1);
    auto fixed = [](float v) { return HostFixed(v * 65536.0f); };
    sim.SetKey(kLightParam, 0, SimValue::Point(fixed(kX0 + t * (kX1 - kX0)), fixed(kY0 + t * (kY1 - kY0))));
    const auto t0 = Clock::now();
    const HostErr err = sim.RenderAt(0);
    stills += Since(t0);
    if (err != kHostErrNone) {
      state.SkipWithError("render failed");
      return;
    }
    sim.ClearLogs();
  }
  const double iterations = double(state.iterations());
  state.counters["stills_ms"] = 1000 * stills;
  state.counters["overhead"] = stills > 0 ? blurred / iterations / stills : 0;
  state.counters["single_ms"] = 1000 * single / iterations;
  state.counters["blur_ms"] = 1000 * blurred / iterations;
  state.counters["subframes"] = n;
  state.counters["ratio"] = single > 0 ? blurred / (n * single) : 0;
}

void BM_Accumulate(benchmark::State& state) {
  const bool deep = state.range(0) == 16;
  const int32_t n = int32_t(state.range(1));
  const int16_t bpp = deep ? 6 : 3;
  BlurTiles tiles;
  if (!AllocBlurTiles(tiles, kH, kW, bpp)) {
    state.SkipWithError("no memory");
    return;
  }
  std::vector<uint8_t> screen(kTableEntries);
  BuildScreenTable(screen.data());
  SimWorld output = MakeBackground(kW, kH, deep);
  FrameContext sub{};
  sub.bits = deep ? 16 : 8;
  sub.bytesPerPixel = bpp;
  sub.pixels = tiles.tilePixels;
  sub.rowBytes = tiles.tileRowBytes;
  sub.screenTable = screen.data();
  sub.width = kW;
  sub.height = kH;
  std::mt19937 random(5);
  const size_t tileBytes = size_t(tiles.tileRowBytes) * size_t(tiles.tileHeight);
  double seconds = 0, composite = 0;
  for (auto _ : state) {
    const auto t0 = Clock::now();
    for (int32_t top = 0; top < kH; top += tiles.tileHeight)
      for (int32_t left = 0; left < kW; left += tiles.tileWidth) {
        sub.clipTop = int16_t(top);
        sub.clipLeft = int16_t(left);
        sub.clipBottom = int16_t(std::min(kH, top + tiles.tileHeight));
        sub.clipRight = int16_t(std::min(kW, left + tiles.tileWidth));
        if (n == 1) ClearAccumulator(tiles);
        for (int32_t k = 0; k < n; ++k) {
          tiles.tilePixels[random() % tileBytes] = uint8_t(random());
          if (k == n - 1)
            AverageTile(tiles, n, sub);
          else if (k == 0)
            StartAccumulator(tiles, sub);
          else
            AccumulateTile(tiles, sub);
        }
        const auto c0 = Clock::now();
        CompositeTile(output.Data(), output.RowBytes(), sub);
        composite += Since(c0);
        ClearTile(tiles);
      }
    benchmark::ClobberMemory();
    seconds += Since(t0);
  }
  state.counters["ms"] = 1000 * seconds / double(state.iterations());
  state.counters["composite_ms"] = 1000 * composite / double(state.iterations());
  FreeBlurTiles(tiles);
}

const bool kRegistered = [] {
  struct Subject {
    const char* module;
    int32_t preset;
  };
  // Cheap, median and ray-heavy presets, and a few single-element modules.
  const Subject subjects[] = {{"HalocraftBrio", 16}, {"HalocraftBrio", 1},  {"HalocraftBrio", 29},
                              {"HalocraftBrio", 36}, {"HalocraftBrio", 41}, {"HCGlow", 0},
                              {"HCSpike", 0},        {"HCEllipse", 0},      {"HCRanFan", 0}};
  for (int bits : {8, 16})
    for (const Subject& s : subjects) {
      std::string name = std::string("BM_BlurRatio/") + s.module;
      if (s.preset > 0) name = "BM_BlurRatio/Brio" + std::to_string(s.preset);
      benchmark::RegisterBenchmark((name + "/" + std::to_string(bits)).c_str(), BM_BlurRatio,
                                   s.module, s.preset, bits == 16)
          ->Unit(benchmark::kMillisecond);
    }
  benchmark::RegisterBenchmark("BM_Accumulate", BM_Accumulate)
      ->Args({8, 16})
      ->Args({16, 16})
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
