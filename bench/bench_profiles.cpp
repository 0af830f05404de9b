// The radial profile shapes over a full-HD profile (60 samples a pixel of
// width), and the unmultiply of a full-HD frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "engine/FrameRender.h"
#include "engine/GlobalData.h"
#include "engine/RadialProfile.h"

namespace {

// A render context with just the fields the profile functions are run with here, backed by buffers
// the struct owns. The context holds raw pointers into those buffers, so a copy of a Profile would
// still point into the original's memory.
struct Profile {
  explicit Profile(int16_t bits, int32_t n = 1920 * 60) : block(8 * size_t(n)), screen(kTableEntries) {
    BuildScreenTable(screen.data());
    ctx.bits = bits;
    // The last 10 samples of each plane stay outside the declared length: 115200 allocated, 115190
    // declared.
    ctx.profileLength = n - 10;
    ctx.screenTable = screen.data();
    uint8_t* b = block.data();
    // Both depths share one block. The 8-bit planes start n bytes apart and fill its first half;
    // the 16-bit planes start 2n bytes apart and fill all 8n bytes. Writing one set therefore
    // overwrites the other.
    ctx.profileR = b, ctx.profileG = b + n, ctx.profileB = b + 2 * n, ctx.profileScratch = b + 3 * n;
    auto* w = reinterpret_cast<uint16_t*>(b);
    ctx.profile16R = w, ctx.profile16G = w + n, ctx.profile16B = w + 2 * n, ctx.profile16Scratch = w + 3 * n;
  }
  std::vector<uint8_t> block, screen;
  FrameContext ctx{};
};

int16_t Bits(const benchmark::State& state) { return int16_t(state.range(0)); }

void BM_ProfileSoftDisc(benchmark::State& state) {
  Profile p(Bits(state));
  for (auto _ : state) ProfileSoftDisc(p.ctx, 200.0f, {255, 200, 100}, ProfileMode::kOverwrite);
}
void BM_ProfileRing(benchmark::State& state) {
  Profile p(Bits(state));
  // Laid down once, outside the timing, so that the screen mode starts from a filled profile; it
  // is not restored between iterations.
  ProfileSoftDisc(p.ctx, 200.0f, {100, 100, 100}, ProfileMode::kOverwrite);
  for (auto _ : state) ProfileRing(p.ctx, 200.0f, {255, 200, 100}, ProfileMode::kScreen, 40);
}
void BM_ProfileGlow(benchmark::State& state) {
  Profile p(Bits(state));
  for (auto _ : state) ProfileGlow(p.ctx, 200.0f, {255, 200, 100}, ProfileMode::kOverwrite);
}
void BM_ProfileFilledDisc(benchmark::State& state) {
  Profile p(Bits(state));
  for (auto _ : state) ProfileFilledDisc(p.ctx, 200.0f, {255, 200, 100});
}
void BM_ProfileRampDisc(benchmark::State& state) {
  Profile p(Bits(state));
  for (auto _ : state) ProfileRampDisc(p.ctx, 200.0f, {255, 200, 100}, ProfileMode::kOverwrite, 60);
}
void BM_ProfileRamps(benchmark::State& state) {
  Profile p(Bits(state));
  for (auto _ : state)
    ProfileRamps(p.ctx, {60.0f, 80.0f, 60.0f, 0.0f, 150, 90}, {255, 200, 100},
                 ProfileMode::kOverwrite);
}
// Window 48 (the GlowBall's 1920 / 40) over a 400-pixel extent.
void BM_BlurProfile(benchmark::State& state) {
  Profile p(Bits(state));
  // The disc is drawn only once, so each later iteration blurs the profile the previous one left.
  ProfileSoftDisc(p.ctx, 300.0f, {255, 200, 100}, ProfileMode::kOverwrite);
  for (auto _ : state) BlurProfile(p.ctx, 48, 400.0f);
}
void BM_ProfilePower(benchmark::State& state) {
  Profile p(Bits(state));
  ProfileGlow(p.ctx, 1900.0f, {255, 200, 100}, ProfileMode::kOverwrite);
  for (auto _ : state) ProfilePower(p.ctx, 450, 300);
}

void BM_UnmultiplyOutput(benchmark::State& state) {
  const bool deep = state.range(0) == 16;
  const int32_t w = 1920, h = 1080, bpp = deep ? 8 : 4;
  std::vector<uint8_t> pixels(size_t(w) * h * bpp), table(kTableEntries);
  BuildUnmultiplyTable(table.data());
  // A varied but repeatable fill: byte 100 becomes 3700 >> 3 = 462, kept as 206.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = uint8_t(i * 37 >> 3);
  if (deep)
    for (size_t i = 1; i < pixels.size(); i += 2) pixels[i] &= 0x7F;  // host range
  FrameContext c{};
  c.pixels = pixels.data();
  c.width = w;
  c.height = h;
  c.rowBytes = w * bpp;
  for (auto _ : state) {
    UnmultiplyOutput(c, table.data(), deep);
    benchmark::DoNotOptimize(pixels.data());
  }
  // A 16-bit frame has twice the bytes of an 8-bit one, so equal byte rates mean twice the time
  // per frame.
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(pixels.size()));
}

}  // namespace

BENCHMARK(BM_ProfileSoftDisc)->Arg(8)->Arg(16);
BENCHMARK(BM_ProfileRing)->Arg(8)->Arg(16);
BENCHMARK(BM_ProfileGlow)->Arg(8)->Arg(16);
BENCHMARK(BM_ProfileFilledDisc)->Arg(8)->Arg(16);
BENCHMARK(BM_ProfileRampDisc)->Arg(8)->Arg(16);
BENCHMARK(BM_ProfileRamps)->Arg(8)->Arg(16);
BENCHMARK(BM_BlurProfile)->Arg(8)->Arg(16);
BENCHMARK(BM_ProfilePower)->Arg(8)->Arg(16);
BENCHMARK(BM_UnmultiplyOutput)->Arg(8)->Arg(16);
