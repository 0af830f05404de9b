// The seventeen single-element modules at their defaults on a 1920 x 1080
// frame over the stand-in's background, each render command run through the
// host simulator. Counters: the 8-bit CPU render command (the module's own
// time: neither the simulator's preparation of the records nor its copy of the
// source, a plain per-pixel loop, is counted) as a multiple of one full-frame
// screen pass over the same frame (read, screen, write), and the
// mean and largest difference between the CPU and the GPU result, per colour
// channel in 8-bit units, at 8 and at 16 bits (16-bit frames on the GPU are
// let through on any renderer for this comparison).
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/GlobalData.h"

#include "glbridge/glbridge.h"
#include "host/sim/HostSim.h"
#include "ScreenPass.h"

namespace {

constexpr int kW = 1920, kH = 1080;

const char* const kModules[] = {"HCSCaust", "HCCrcSpd", "HCGlow",   "HCAper",   "HCSpike",
                                "HCSpkBl",  "HCSpark",  "HCEllipse", "HCPlySpd", "HCStripe",
                                "HCCrHoop", "HCECaust", "HCSFilt",  "HCRanFan", "HCCrFan",
                                "HCPhoton", "HCSPoly"};

const bool kDeepAnyRenderer = [] {
  setenv("HALOCRAFT_GL_DEEP_ANY_RENDERER", "1", 0);
  return true;
}();

// Loads the module and sets up one instance; the GPU checkbox is the last parameter.
bool Ready(HostSim& sim, const std::string& module, bool deep) {
  if (!sim.LoadModule(std::string(HC_PLUGIN_DIR) + "/" + module + ".so")) return false;
  sim.SetInput(MakeBackground(kW, kH, deep));
  sim.SetOutputDeep(deep);
  return sim.Setup() == kHostErrNone;
}

// The module's entry point, called through TimedEntry, which adds the time
// of each render command, less the host's copies, to gRenderSeconds.
HostEntryPoint gEntry = nullptr;
const HostUtilCallbacks* gHostUtils = nullptr;
double gRenderSeconds = 0, gCopySeconds = 0;

double Since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

HostErr TimedCopy(HostEffectRef ref, HostWorld* src, HostWorld* dst, const HostRect* srcRect,
                  const HostRect* dstRect) {
  const auto t0 = std::chrono::steady_clock::now();
  const HostErr err = gHostUtils->copy(ref, src, dst, srcRect, dstRect);
  gCopySeconds += Since(t0);
  return err;
}

HostErr TimedEntry(int32_t command, HostInData* in, HostOutData* out, HostParam* params[],
                   HostWorld* output, void* extra) {
  if (command != kCmdRender) return gEntry(command, in, out, params, output, extra);
  HostUtilCallbacks utils = *in->utils;
  gHostUtils = in->utils;
  utils.copy = TimedCopy;
  in->utils = &utils;
  gCopySeconds = 0;
  const auto t0 = std::chrono::steady_clock::now();
  const HostErr err = gEntry(command, in, out, params, output, extra);
  gRenderSeconds += Since(t0) - gCopySeconds;
  in->utils = gHostUtils;
  return err;
}

bool ReadyTimed(HostSim& sim, const std::string& module) {
  const std::string path = std::string(HC_PLUGIN_DIR) + "/" + module + ".so";
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return false;
  gEntry = reinterpret_cast<HostEntryPoint>(dlsym(handle, "EntryPointFunc"));
  auto dllMain = reinterpret_cast<HostModuleEntry>(dlsym(handle, "DllMain"));
  if (gEntry == nullptr || dllMain == nullptr) return false;
  sim.UseEntryPoint(TimedEntry, dllMain, path);
  sim.SetInput(MakeBackground(kW, kH, false));
  return sim.Setup() == kHostErrNone;
}

void BM_CpuRender(benchmark::State& state, const char* module) {
  HostSim sim;
  if (!ReadyTimed(sim, module)) {
    state.SkipWithError("set-up failed");
    return;
  }
  SimWorld frame = MakeBackground(kW, kH, false);
  double screen = 0;
  gRenderSeconds = 0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    benchmark::DoNotOptimize(sim.Render());
    const auto t0 = Clock::now();
    ScreenPass(frame);
    benchmark::ClobberMemory();
    screen += std::chrono::duration<double>(Clock::now() - t0).count();
  }
  state.counters["render_ms"] = 1000 * gRenderSeconds / double(state.iterations());
  state.counters["passes"] = screen > 0 ? gRenderSeconds / screen : 0;
}

void BM_CpuGpuDifference(benchmark::State& state, const char* module) {
  const bool deep = state.range(0) == 16;
  SimWorld result[2];
  bool onGpu = false;
  for (auto _ : state) {
    for (int gpu : {0, 1}) {
      HostSim sim;
      if (!Ready(sim, module, deep)) {
        state.SkipWithError("set-up failed");
        return;
      }
      sim.SetValue(sim.ParamCount() - 1, gpu);
      if (sim.Render() != kHostErrNone) {
        state.SkipWithError("render failed");
        return;
      }
      if (gpu) onGpu = brgIsEnabled(BRG_GPU);
      result[gpu] = sim.Output();
    }
  }
  double sum = 0, largest = 0;
  for (int32_t y = 0; y < kH; ++y)
    for (int32_t x = 0; x < kW; ++x)
      for (int c = 1; c < 4; ++c) {
        double d = std::abs(double(result[0].Get(x, y, c)) - double(result[1].Get(x, y, c)));
        if (deep) d = d * 255.0 / 32768.0;
        sum += d;
        largest = std::max(largest, d);
      }
  state.counters["mean"] = sum / (3.0 * kW * kH);
  state.counters["largest"] = largest;
  state.counters["gpu_path"] = onGpu ? 1 : 0;
}

const bool kRegistered = [] {
  for (const char* m : kModules) {
    benchmark::RegisterBenchmark((std::string("BM_CpuRender/") + m).c_str(), BM_CpuRender, m)
        ->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark((std::string("BM_CpuGpuDifference/") + m).c_str(),
                                 BM_CpuGpuDifference, m)
        ->Arg(8)
        ->Arg(16)
        ->Iterations(1)
        ->Unit(benchmark::kMillisecond);
  }
  return true;
}();

}  // namespace
