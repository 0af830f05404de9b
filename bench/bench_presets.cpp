// Every Brio preset and every single-element module at its defaults, rendered
// on the CPU path on a 1920 x 1080 frame over the stand-in's background,
// through the host simulator as `halocraft render` drives it (the render
// command alone, no PNG), at 8 and 16 bits. Counters per render:
//   render_ms  the whole render command, the host's preparation of the
//              output and layers and its copy callback included;
//   copy_ms    the part of it spent in the host's copy callback;
//   passes     render_ms as a multiple of one full-frame screen pass (read,
//              screen through the table, write) over an 8-bit frame,
//              measured in the same run, so that 8- and 16-bit renders are
//              counted in the same unit.
// BM_HostCopy times the copy callback alone against a memcpy of as many
// bytes as the destination holds, for matching and differing depths and for
// a scaled copy.
#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <chrono>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "engine/GlobalData.h"

#include "glbridge/glbridge.h"
#include "host/sim/HostSim.h"
#include "ScreenPass.h"

namespace {

constexpr int32_t kW = 1920, kH = 1080;
constexpr int32_t kBrioPresets = 66;
constexpr int32_t kBrioPresetParam = 6;

const char* const kElementModules[] = {
    "HCSCaust", "HCCrcSpd", "HCGlow",  "HCAper",   "HCSpike", "HCSpkBl",
    "HCSpark",  "HCEllipse", "HCPlySpd", "HCStripe", "HCCrHoop", "HCECaust",
    "HCSFilt",  "HCRanFan", "HCCrFan", "HCPhoton", "HCSPoly"};

using Clock = std::chrono::steady_clock;

double Since(Clock::time_point t0) {
  return std::chrono::duration<double>(Clock::now() - t0).count();
}

// The module's entry point, called through TimedEntry, which substitutes a
// copy callback that adds its time to gCopySeconds.
HostEntryPoint gEntry = nullptr;
const HostUtilCallbacks* gHostUtils = nullptr;
double gCopySeconds = 0;

HostErr TimedCopy(HostEffectRef ref, HostWorld* src, HostWorld* dst, const HostRect* srcRect,
                  const HostRect* dstRect) {
  const auto t0 = Clock::now();
  const HostErr err = gHostUtils->copy(ref, src, dst, srcRect, dstRect);
  gCopySeconds += Since(t0);
  return err;
}

HostErr TimedEntry(int32_t command, HostInData* in, HostOutData* out, HostParam* params[],
                   HostWorld* output, void* extra) {
  HostUtilCallbacks utils = *in->utils;
  gHostUtils = in->utils;
  utils.copy = TimedCopy;
  in->utils = &utils;
  const HostErr err = gEntry(command, in, out, params, output, extra);
  in->utils = gHostUtils;
  return err;
}

// Loads the module, attaching it once per process as the loader does, and
// makes TimedEntry the simulator's entry point.
bool UseTimedModule(HostSim& sim, const std::string& module) {
  static std::set<void*> attached;
  const std::string path = std::string(HC_PLUGIN_DIR) + "/" + module + ".so";
  void* handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return false;
  gEntry = reinterpret_cast<HostEntryPoint>(dlsym(handle, "EntryPointFunc"));
  auto dllMain = reinterpret_cast<HostModuleEntry>(dlsym(handle, "DllMain"));
  if (gEntry == nullptr) return false;
  if (dllMain != nullptr && attached.insert(handle).second)
    dllMain(handle, kDllProcessAttach, nullptr);
  sim.UseEntryPoint(TimedEntry, nullptr, path);
  return true;
}

// The command-line tool's set-up of one render: the background at the
// output depth, frame 0 at 30 frames a second, no shutter; the preset (0 for
// none) and the GPU checkbox off are set between params and sequence setup.
bool Ready(HostSim& sim, const std::string& module, int32_t preset, bool deep) {
  if (!UseTimedModule(sim, module)) return false;
  sim.SetInput(MakeBackground(kW, kH, deep));
  sim.SetOutputDeep(deep);
  sim.SetTime(0, 1, 30, 1);
  if (sim.GlobalSetup() != kHostErrNone || sim.ParamsSetup() != kHostErrNone) return false;
  if (preset > 0) sim.SetValue(kBrioPresetParam, preset);
  const int32_t gpu = sim.FindParam("GPU");
  if (gpu < 0) return false;
  sim.SetValue(gpu, 0);
  return sim.SequenceSetup() == kHostErrNone;
}

void BM_Render(benchmark::State& state, const char* module, int32_t preset, bool deep) {
  HostSim sim;
  if (!Ready(sim, module, preset, deep)) {
    state.SkipWithError("set-up failed");
    return;
  }
  SimWorld frame = MakeBackground(kW, kH, false);
  double render = 0, copy = 0, screen = 0;
  for (auto _ : state) {
    gCopySeconds = 0;
    auto t0 = Clock::now();
    const HostErr err = sim.Render();
    render += Since(t0);
    copy += gCopySeconds;
    if (err != kHostErrNone || !brgIsEnabled(BRG_CPU)) {
      state.SkipWithError(err != kHostErrNone ? "render failed" : "not on the CPU path");
      return;
    }
    sim.ClearLogs();
    t0 = Clock::now();
    ScreenPass(frame);
    benchmark::ClobberMemory();
    screen += Since(t0);
  }
  const double n = double(state.iterations());
  state.counters["render_ms"] = 1000 * render / n;
  state.counters["copy_ms"] = 1000 * copy / n;
  state.counters["passes"] = screen > 0 ? render / screen : 0;
}

// Arguments: source bits, destination bits, source size divisor (1: the
// destination's size; 2: half of it, scaled up by nearest neighbour).
void BM_HostCopy(benchmark::State& state) {
  const bool srcDeep = state.range(0) == 16, dstDeep = state.range(1) == 16;
  const int32_t divisor = int32_t(state.range(2));
  HostSim sim;
  if (!Ready(sim, "HCGlow", 0, dstDeep)) {
    state.SkipWithError("set-up failed");
    return;
  }
  SimWorld src = MakePattern(kW / divisor, kH / divisor, srcDeep);
  // The reference copies the destination's bytes from a buffer of its own,
  // so that its source is as far from the cache as the callback's.
  SimWorld dst(kW, kH, dstDeep), plain(kW, kH, dstDeep), from = MakePattern(kW, kH, dstDeep);
  const size_t bytes = size_t(dst.RowBytes()) * size_t(kH);
  const HostUtilCallbacks* utils = sim.In().utils;
  double copy = 0, memcpys = 0;
  for (auto _ : state) {
    auto t0 = Clock::now();
    const HostErr err = utils->copy(sim.In().effectRef, src.World(), dst.World(), nullptr, nullptr);
    benchmark::ClobberMemory();
    copy += Since(t0);
    if (err != kHostErrNone) {
      state.SkipWithError("copy failed");
      return;
    }
    t0 = Clock::now();
    std::memcpy(plain.Data(), from.Data(), bytes);
    benchmark::ClobberMemory();
    memcpys += Since(t0);
    sim.ClearLogs();
  }
  const double n = double(state.iterations());
  state.counters["copy_ms"] = 1000 * copy / n;
  state.counters["memcpy_ms"] = 1000 * memcpys / n;
  state.counters["memcpys"] = memcpys > 0 ? copy / memcpys : 0;
}

const bool kRegistered = [] {
  for (int bits : {8, 16}) {
    const std::string suffix = "/" + std::to_string(bits);
    for (int32_t preset = 1; preset <= kBrioPresets; ++preset)
      benchmark::RegisterBenchmark(("BM_Render/Brio" + std::to_string(preset) + suffix).c_str(),
                                   BM_Render, "HalocraftBrio", preset, bits == 16)
          ->Unit(benchmark::kMillisecond);
    for (const char* m : kElementModules)
      benchmark::RegisterBenchmark(("BM_Render/" + std::string(m) + suffix).c_str(), BM_Render, m,
                                   0, bits == 16)
          ->Unit(benchmark::kMillisecond);
  }
  benchmark::RegisterBenchmark("BM_HostCopy", BM_HostCopy)
      ->Args({8, 8, 1})
      ->Args({16, 16, 1})
      ->Args({8, 16, 1})
      ->Args({16, 8, 1})
      ->Args({8, 8, 2})
      ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
