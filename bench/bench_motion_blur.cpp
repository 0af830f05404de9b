// Motion blur of the Brio edition's default flare through the host stand-in,
// on the CPU path, against the same frame without blur: a wide frame, where
// the blur runs over a long row of tiles, and a small one that is one tile.
// With each sub-frame's profiles built once, the blurred frame costs about the
// sub-frame count times the single frame plus the accumulation.
#include <benchmark/benchmark.h>

#include <string>

#include "host/sim/HostSim.h"

namespace {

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

}  // namespace
