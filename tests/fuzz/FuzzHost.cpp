#include "FuzzHost.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

HostSim& FuzzBrio() {
  static HostSim* sim = [] {
    // 16-bit frames go through GL on the software renderer too.
    setenv("HALOCRAFT_GL_DEEP_ANY_RENDERER", "1", 1);
    // The software renderer draws these tiny frames faster without its worker threads.
    setenv("LP_NUM_THREADS", "0", 0);
    auto* s = new HostSim;
    std::string error;
    if (!s->LoadModule(HC_PLUGIN_DIR "/HalocraftBrio.so", &error)) {
      std::fprintf(stderr, "fuzz: %s\n", error.c_str());
      std::abort();
    }
    // A small texture limit keeps GL's pixel buffer small: the frames are tiny,
    // and every GPU frame would otherwise clear megabytes of it.
    s->SetPluginPath(FuzzTempPath("HalocraftBrio.so"));
    WriteBytes(FuzzTempPath("settings.txt"), reinterpret_cast<const uint8_t*>(kFuzzSettings),
               sizeof kFuzzSettings - 1);
    if (s->Setup() != kHostErrNone) {
      std::fprintf(stderr, "fuzz: the module's setup failed\n");
      std::abort();
    }
    s->SetInput(MakePattern(16, 12, false));
    s->SetTime(0, 1, 30, 300);
    return s;
  }();
  return *sim;
}

void RenderOnBothPaths(HostSim& sim, bool deepOnGpu) {
  for (const bool deep : {false, true}) {
    sim.SetOutputDeep(deep);
    for (const int32_t gpu : {0, 1}) {
      // GL restarts at the other depth and back (a tenth of a second each), so
      // 16-bit frames go to the GPU only when asked.
      if (deep && gpu && !deepOnGpu) continue;
      sim.SetValue(brio::kUseGpu, gpu);
      sim.Render();
      CheckProtocol(sim, "render");
    }
  }
  sim.SetValue(brio::kUseGpu, 0);
  sim.SetOutputDeep(false);
}

void CheckProtocol(HostSim& sim, const char* what) {
  if (!sim.problems.empty()) {
    std::fprintf(stderr, "fuzz: protocol fault after %s: %s\n", what, sim.problems.front().c_str());
    std::abort();
  }
  sim.ClearLogs();
}

std::string FuzzTempPath(const std::string& name) {
  static const std::string dir = [] {
    const char* base = std::getenv("TMPDIR");
    std::string d = std::string(base && *base ? base : "/tmp") + "/halocraft-fuzz-" + std::to_string(getpid());
    mkdir(d.c_str(), 0700);
    return d;
  }();
  return dir + "/" + name;
}

bool WriteBytes(const std::string& path, const uint8_t* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  return std::fclose(f) == 0 && ok;
}
