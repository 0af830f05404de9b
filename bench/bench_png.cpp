// PNG writing of rendered 1920 x 1080 frames: WritePngImage (Sub filter,
// zlib's run-length strategy) against libpng's defaults (every filter tried
// on every row, zlib level 6), which the command wrote before. Frames: Brio
// presets over the stand-in's background, over a pattern input that differs
// in every neighbouring sample (the hardest case for any compressor), and a
// layer-only output (unmultiplied, mostly transparent), at 8 and 16 bits.
// Counters: write_ms, the whole write of the file; mbytes, its size.
#include <benchmark/benchmark.h>
#include <png.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <csetjmp>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "host/sim/HostSim.h"
#include "host/sim/PngImage.h"

namespace {

constexpr int32_t kW = 1920, kH = 1080;

enum class Scene { kBackground, kPattern, kLayerOnly };

// The render of a Brio preset, made once per scene, preset and depth.
const SimWorld* Rendered(Scene scene, int32_t preset, bool deep) {
  static std::map<std::tuple<Scene, int32_t, bool>, SimWorld> frames;
  auto key = std::make_tuple(scene, preset, deep);
  auto found = frames.find(key);
  if (found != frames.end()) return &found->second;
  HostSim sim;
  if (!sim.LoadModule(std::string(HC_PLUGIN_DIR) + "/HalocraftBrio.so")) return nullptr;
  sim.SetInput(scene == Scene::kPattern ? MakePattern(kW, kH, deep) : MakeBackground(kW, kH, deep));
  sim.SetOutputDeep(deep);
  sim.SetTime(0, 1, 30, 1);
  if (sim.GlobalSetup() != kHostErrNone || sim.ParamsSetup() != kHostErrNone) return nullptr;
  sim.SetValue(6, preset);
  if (scene == Scene::kLayerOnly) sim.SetValue(11, 0);  // the layer alone, unmultiplied
  const int32_t gpu = sim.FindParam("GPU");
  if (gpu >= 0) sim.SetValue(gpu, 0);
  if (sim.SequenceSetup() != kHostErrNone || sim.Render() != kHostErrNone) return nullptr;
  return &frames.emplace(key, sim.Output()).first->second;
}

// libpng's defaults over the same rows, through the same row conversion.
struct DefaultState {
  const SimWorld* image;
  std::vector<uint8_t> row;
};

bool WriteDefaultRows(FILE* file, DefaultState* s) {
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return false;
  }
  png_init_io(png, file);
  const SimWorld& image = *s->image;
  png_set_IHDR(png, info, static_cast<png_uint_32>(image.Width()),
               static_cast<png_uint_32>(image.Height()), image.Deep() ? 16 : 8,
               PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int32_t y = 0; y < image.Height(); ++y) {
    HostRowToPng(image.Data() + static_cast<size_t>(y) * static_cast<size_t>(image.RowBytes()),
                 image.Width(), image.Deep(), s->row.data());
    png_write_row(png, s->row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return true;
}

bool WriteDefaultPng(const std::string& path, const SimWorld& image) {
  DefaultState s{&image, std::vector<uint8_t>(static_cast<size_t>(image.RowBytes()))};
  FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return false;
  const bool written = WriteDefaultRows(file, &s);
  return std::fclose(file) == 0 && written;
}

void BM_WritePng(benchmark::State& state, Scene scene, int32_t preset, bool deep, bool defaults) {
  const SimWorld* image = Rendered(scene, preset, deep);
  if (image == nullptr) {
    state.SkipWithError("render failed");
    return;
  }
  const std::string path = "/tmp/bench_png_" + std::to_string(getpid()) + ".png";
  double seconds = 0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    const bool written = defaults ? WriteDefaultPng(path, *image) : WritePngImage(path, *image, nullptr);
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
    if (!written) {
      state.SkipWithError("write failed");
      return;
    }
  }
  struct stat st {};
  stat(path.c_str(), &st);
  std::remove(path.c_str());
  state.counters["write_ms"] = 1000 * seconds / double(state.iterations());
  state.counters["mbytes"] = double(st.st_size) / 1e6;
}

const bool kRegistered = [] {
  struct Frame {
    const char* name;
    Scene scene;
    int32_t preset;
  };
  const Frame frames[] = {{"Brio19", Scene::kBackground, 19},
                          {"Brio36", Scene::kBackground, 36},
                          {"Brio41", Scene::kBackground, 41},
                          {"Brio41Pattern", Scene::kPattern, 41},
                          {"Brio41Layer", Scene::kLayerOnly, 41}};
  for (const Frame& f : frames)
    for (int bits : {8, 16})
      for (bool defaults : {false, true})
        benchmark::RegisterBenchmark(("BM_WritePng/" + std::string(f.name) + "/" +
                                      std::to_string(bits) + (defaults ? "/zlib_default" : "/fast"))
                                         .c_str(),
                                     BM_WritePng, f.scene, f.preset, bits == 16, defaults)
            ->Unit(benchmark::kMillisecond);
  return true;
}();

}  // namespace
