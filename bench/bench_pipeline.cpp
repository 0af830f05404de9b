// A 1920 x 1080 render through the whole command sequence of a render handler
// (PrepareRender, SetupFrameContext, RenderFlare, FinishRenderAndUnmultiply)
// with an empty flare, on the CPU path, against a plain copy of the frame: the
// difference is the pipeline's own overhead (copy, range rule, profile block,
// tiles, and the unmultiply when it is on).
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/EntryPoint.h"
#include "engine/FrameRender.h"
#include "engine/FrameSetup.h"
#include "engine/GlobalData.h"
#include "engine/ParamRoles.h"

namespace {

// Stands in for a host so that a render can run without one. BenchHost owns the frames,
// parameters, callbacks and flare block, and its constructor fills the engine's tables, role map
// and CPU switch before anything renders. Render then takes that state through the four pipeline
// calls in order, and the two benchmarks time it and a bare memcpy over the same buffers.
constexpr int32_t kW = 1920, kH = 1080;
// These are indexes into params, and the role table maps the engine's roles to the same numbers,
// so the two must stay in step.
enum { kInput, kBrightness, kScale, kPoint, kColour, kUseGpu, kCount };

struct BenchHost {
  explicit BenchHost(bool deep)
      : bpp(deep ? 8 : 4), source(size_t(kW) * kH * bpp), target(source.size()) {
    // The product is shifted, then cut to a byte: index 5 gives 65 >> 2 = 16.
    for (size_t i = 0; i < source.size(); ++i) source[i] = uint8_t(i * 13 >> 2);
    // On a little-endian machine the odd bytes are the high halves of the 16-bit channels;
    // clearing their top bit keeps values at or below 32767.
    if (deep)
      for (size_t i = 1; i < source.size(); i += 2) source[i] &= 0x7F;
    BuildScreenTable(globals.ScreenTable);
    BuildUnmultiplyTable(globals.UnmultiplyTable);
    globalsBlock = &globals;
    std::memset(&block, 0, sizeof block);
    const uint8_t version[4] = {0x00, 0x01, 0x00, 0x05};  // stored order, no elements
    std::memcpy(&block, version, 4);
    blockPtr = &block;
    // Roles are first all marked absent, so that those not mapped below do not point at parameter
    // 0.
    for (int16_t& slot : ParamRoleTable) slot = kRoleAbsent;
    ParamRoleTable[kRoleInputLayer] = kInput;
    ParamRoleTable[kRoleBrightness] = kBrightness;
    ParamRoleTable[kRoleScale] = kScale;
    ParamRoleTable[kRoleLightPosition] = kPoint;
    ParamRoleTable[kRoleColour] = kColour;
    ParamRoleTable[kRoleUseGpu] = kUseGpu;
    GpuAvailable = false;
    Engine().UseCpu();
    const int32_t flags = deep ? kWorldFlagDeep : 0;
    // Rows have no padding: 1920 * 4 = 7680 bytes, or 15360 at 16 bits. Input and output describe
    // separate buffers of equal size.
    HostWorld input{flags, source.data(), kW * bpp, kW, kH, {0, 0, kW, kH}};
    output = HostWorld{flags, target.data(), kW * bpp, kW, kH, {0, 0, kW, kH}};
    for (auto& p : params) p = HostParam{};
    params[kInput].u.layer.world = input;
    // Slider and point values are 16.16 fixed point, so 100 << 16 means 100.0.
    params[kBrightness].u.fixedSlider.value = 100 << 16;
    params[kScale].u.fixedSlider.value = 1 << 16;
    params[kPoint].u.point.xValue = 400 << 16;
    params[kPoint].u.point.yValue = 300 << 16;
    params[kColour].u.colour.value = HostPixel8{255, 255, 255, 255};
    for (int i = 0; i < kCount; ++i) array[i] = &params[i];

    // Copies to the same coordinates in the target and ignores the last rectangle. Right and
    // bottom are exclusive: a full 8-bit row is (1920 - 0) * 4 = 7680 bytes. The pixel size comes
    // from the source alone, so both worlds must share a depth.
    utils.copy = [](HostEffectRef, HostWorld* s, HostWorld* d, const HostRect* r, const HostRect*) {
      const int32_t b = (s->flags & kWorldFlagDeep) ? 8 : 4;
      for (int32_t y = r->top; y < r->bottom; ++y)
        std::memcpy(d->data + y * d->rowBytes + r->left * b, s->data + y * s->rowBytes + r->left * b,
                    size_t(r->right - r->left) * b);
      return HostErr{0};
    };
    // A handle is a pointer to a pointer, so locking is one dereference: &blockPtr yields the
    // address of block.
    utils.lockHandle = [](HostHandle h) { return *h; };
    utils.unlockHandle = [](HostHandle) {};
    utils.getHandleSize = [](HostHandle) { return kFlareBlockSize; };
    in.utils = &utils;
    // Callbacks are plain function pointers and their lambdas can capture nothing; checkoutParam
    // finds this object again through the reference.
    in.effectRef = this;
    // The checked-out point is a fraction of the layer: 100 pixels further at
    // the next frame time, so a whole-frame shutter gives 8 sub-frames.
    in.inter.checkoutParam = [](HostEffectRef ref, int32_t index, int32_t, int32_t, uint32_t,
                                HostParam* out) {
      auto* host = static_cast<BenchHost*>(ref);
      *out = host->params[index];
      if (index == kPoint) {
        // In 16.16 form 500 / 1920 becomes 17066 and 300 / 1080 becomes 18204, both truncated.
        out->u.point.xValue = int32_t((500.0 / kW) * 65536);
        out->u.point.yValue = int32_t((300.0 / kH) * 65536);
      }
      return HostErr{0};
    };
    in.inter.checkinParam = [](HostEffectRef, HostParam*) { return HostErr{0}; };
    in.inter.progress = [](HostEffectRef, int32_t, int32_t) { return HostErr{0}; };
    std::memcpy(in.applId, "FXTC", 4);
    in.timeStep = 1;
    in.totalTime = 100;
    in.timeScale = 30;
    in.width = kW;
    in.height = kH;
    in.downsampleX = in.downsampleY = HostRational{1, 1};
    in.globalData = &globalsBlock;
    out.sequenceData = &blockPtr;
  }

  HostErr Render(bool unmultiply) {
    if (HostErr e = PrepareRender(&in, &out, array, &output)) return e;
    FrameContext context{};
    if (HostErr e = SetupFrameContext(context, &in, &out, array, &output, false, false)) {
      Engine().FlareBlockToStored();
      return e;
    }
    const HostErr result = RenderFlare(&in, &out, array, &output, context, false);
    return FinishRenderAndUnmultiply(&in, &out, &output, context, result, unmultiply);
  }

  // Must be declared before source, and source before target: members are initialised in
  // declaration order and each size depends on the one before.
  int32_t bpp;
  std::vector<uint8_t> source, target;
  GlobalData globals;
  void* globalsBlock;
  FlareBlock block;
  void* blockPtr;
  HostParam params[kCount];
  // One slot longer than the parameter list; the last stays null.
  HostParam* array[kCount + 1] = {};
  HostWorld output{};
  HostUtilCallbacks utils{};
  HostInData in{};
  HostOutData out{};
};

void BM_PlainCopy(benchmark::State& state) {
  BenchHost host(state.range(0) == 16);
  for (auto _ : state) {
    std::memcpy(host.target.data(), host.source.data(), host.source.size());
    benchmark::DoNotOptimize(host.target.data());
  }
}

// Arguments: bits, shutter (0: single frame, 1: motion blur with 8 sub-frames),
// unmultiply (0: off, 1: on).
void BM_RenderEmptyFlare(benchmark::State& state) {
  BenchHost host(state.range(0) == 16);
  host.in.shutterAngle = state.range(1) ? 1 << 16 : 0;
  for (auto _ : state) {
    if (host.Render(state.range(2) != 0) != 0) state.SkipWithError("render failed");
    benchmark::DoNotOptimize(host.target.data());
  }
}

}  // namespace

// The engine's entry point is linked in with the module state; no command reaches it here.
extern const PluginHooks kPluginHooks = {nullptr, nullptr, nullptr, nullptr};

BENCHMARK(BM_PlainCopy)->Arg(8)->Arg(16)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RenderEmptyFlare)
    ->Args({8, 0, 0})->Args({16, 0, 0})->Args({8, 1, 0})->Args({16, 1, 0})
    ->Args({8, 0, 1})->Args({16, 0, 1})
    ->Unit(benchmark::kMillisecond);
