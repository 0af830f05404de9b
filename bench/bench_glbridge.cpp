// The bridge's frame transfer on llvmpipe: upload, full-size display and
// read-back of a 1920 x 1080 frame at 8 and 16 bits, beside a minimal GL
// sequence (one upload, one textured quad, one read-back) in the same
// context, and the throughput of the 16-bit CPU conversions.
#include <GL/gl.h>
#include <GL/glext.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <vector>

#include "HalfTables.h"
#include "glbridge/glbridge.h"

namespace {

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr size_t kPixels = size_t{kWidth} * kHeight;

// Rebuilds the bridge's GL state for one benchmark and leaves its context current. Callers must
// stop when it returns false. The teardown comes first, so the settings below apply to a new start
// and not to the context of the benchmark before.
bool StartBridge(bool deep) {
  setenv("HALOCRAFT_GL_DEEP_ANY_RENDERER", "1", 1);
  brgDestroyOGL();
  for (int id : {BRG_GPU, BRG_PBUFFER, BRG_GL_ALPHA, BRG_HOST_ALPHA, BRG_HOST_ARGB, BRG_WINDOW,
                 BRG_ZERO_SIZE_WINDOW}) {
    brgEnable(id);
  }
  brgDisable(BRG_CPU);
  // Both depths set each of these switches explicitly, so a 16-bit run after an 8-bit one, or the
  // reverse, inherits nothing.
  for (int id : {BRG_PACKED_8888, BRG_READ_BGR, BRG_UPLOAD_BGR, BRG_READ_REVERSED}) {
    deep ? brgDisable(id) : brgEnable(id);
  }
  deep ? brgEnable(BRG_16BIT) : brgDisable(BRG_16BIT);
  // Initialisation runs with the largest texture size as the input size; the frame's own size is
  // set only afterwards, for brgResizeViewing to work with.
  brgSetWidthInput(brgGetMaxTexWidth());
  brgSetHeightInput(brgGetMaxTexHeight());
  if (!brgInitOGLRendering(false)) return false;
  brgSetWidthInput(kWidth);
  brgSetHeightInput(kHeight);
  brgSethViewOffset(0);
  brgSetvViewOffset(0);
  // The context has to be current before the resize; if that fails, && skips the resize.
  return brgSetCurrentContext() && brgResizeViewing();
}

// T must match the depth: uint16_t when deep, since values reach 32768. The fixed seed gives every
// run the same pixels.
template <typename T>
std::vector<T> Frame(bool deep) {
  std::vector<T> pixels(kPixels * 4);
  uint32_t seed = 1;
  for (auto& v : pixels) {
    // Unsigned arithmetic wraps at 2^32. The low bits of such a generator repeat quickly, so the
    // shift drops eight of them. The first step gives 1015568748, shifted 3967065: 89 at 8 bits,
    // 2016 at 16.
    seed = seed * 1664525u + 1013904223u;
    v = static_cast<T>(deep ? (seed >> 8) % 32769 : (seed >> 8) & 0xFF);
  }
  return pixels;
}

// Bits of a mask, so a benchmark argument can pick one step or, with 7 = 1 + 2 + 4, the whole
// frame.
enum Step { kUpload = 1, kDisplay = 2, kReadBack = 4, kAll = 7 };

template <typename T>
void BridgeFrame(benchmark::State& state, bool deep, int steps) {
  if (!StartBridge(deep)) {
    state.SkipWithError("GL did not start");
    return;
  }
  std::vector<T> pixels = Frame<T>(deep);
  // The bridge gets a pointer to this buffer, which is also the read-back's destination: with
  // kAll, each iteration uploads what the previous one read.
  brgSetpInput(pixels.data());
  // Untimed upload, so that the display-only run has a texture to draw.
  brgUpdateInImageTexture();
  for (auto _ : state) {
    bool ok = true;
    // The call stands left of &&, so a step still runs after an earlier one failed.
    if (steps & kUpload) ok = brgUpdateInImageTexture() && ok;
    if (steps & kDisplay) ok = brgDisplayFullSizeImage() && ok;
    if (steps & kReadBack) {
      ok = brgReadBackFrameBuffer(0, 0, kWidth, kHeight, pixels.data()) && ok;
    } else {
      // GL may queue commands; without this wait, a run with no read-back could time only their
      // submission.
      glFinish();
    }
    if (!ok) {
      state.SkipWithError("bridge step failed");
      break;
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPixels));
  brgSetNullContext();
  brgDestroyOGL();
}

void BM_Bridge8(benchmark::State& state) { BridgeFrame<uint8_t>(state, false, static_cast<int>(state.range(0))); }
void BM_Bridge16(benchmark::State& state) { BridgeFrame<uint16_t>(state, true, static_cast<int>(state.range(0))); }
BENCHMARK(BM_Bridge8)->Arg(kAll)->Arg(kUpload)->Arg(kDisplay)->Arg(kReadBack)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Bridge16)->Arg(kAll)->Arg(kUpload)->Arg(kDisplay)->Arg(kReadBack)->Unit(benchmark::kMillisecond);

// The least GL that moves a frame through: in the bridge's context and target,
// but with its own texture and no bridge code on the way.
void Minimal(benchmark::State& state, bool deep) {
  if (!StartBridge(deep)) {
    state.SkipWithError("GL did not start");
    return;
  }
  std::vector<uint16_t> halves(kPixels * 4, 0x3800);
  std::vector<uint8_t> bytes(kPixels * 4, 0x80);
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  // The default minifying filter needs mipmaps, and this texture has just one level.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  // The null pointer only allocates storage; the loop then refills it without allocating again.
  glTexImage2D(GL_TEXTURE_2D, 0, deep ? GL_RGBA16F : GL_RGBA8, kWidth, kHeight, 0, GL_RGBA,
               deep ? GL_HALF_FLOAT : GL_UNSIGNED_BYTE, nullptr);
  glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glPixelStorei(GL_PACK_ROW_LENGTH, 0);
  glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // With blending off and GL_REPLACE, texels reach the target unmixed with its old content or the
  // current colour.
  glDisable(GL_BLEND);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  for (auto _ : state) {
    if (deep) {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_RGBA, GL_HALF_FLOAT, halves.data());
    } else {
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8, bytes.data());
    }
    // Corners are in pixels, so the quad relies on the matrices StartBridge leaves; none are set
    // here.
    glBegin(GL_QUADS);
    glTexCoord2f(0, 0);
    glVertex2f(0, 0);
    glTexCoord2f(1, 0);
    glVertex2f(kWidth, 0);
    glTexCoord2f(1, 1);
    glVertex2f(kWidth, kHeight);
    glTexCoord2f(0, 1);
    glVertex2f(0, kHeight);
    glEnd();
    if (deep) {
      // Reading into client memory waits for the drawing, so no glFinish is needed.
      glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_HALF_FLOAT, halves.data());
    } else {
      glReadPixels(0, 0, kWidth, kHeight, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8, bytes.data());
    }
    benchmark::DoNotOptimize(halves.data());
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * kPixels));
  // Needs the context still current, hence before brgSetNullContext.
  glDeleteTextures(1, &texture);
  brgSetNullContext();
  brgDestroyOGL();
}

void BM_Minimal8(benchmark::State& state) { Minimal(state, false); }
void BM_Minimal16(benchmark::State& state) { Minimal(state, true); }
BENCHMARK(BM_Minimal8)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Minimal16)->Unit(benchmark::kMillisecond);

// The 16-bit conversions of the upload and the read-back on their own.
void BM_Host16ToHalf(benchmark::State& state) {
  std::vector<uint16_t> host = Frame<uint16_t>(true), half(host.size());
  for (auto _ : state) {
    brg::Host16ToHalfCopy(host.data(), half.data(), host.size());
    benchmark::DoNotOptimize(half.data());
  }
  // Items here are channel values, four per pixel (8294400 per iteration), whereas the frame
  // benchmarks count pixels.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * host.size()));
}
void BM_HalfToHost16(benchmark::State& state) {
  std::vector<uint16_t> values = Frame<uint16_t>(true);
  for (auto _ : state) {
    // Converts in place, so from the second iteration on the input is the previous output.
    brg::HalfToHost16InPlace(values.data(), values.size());
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * values.size()));
}
BENCHMARK(BM_Host16ToHalf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HalfToHost16)->Unit(benchmark::kMillisecond);

}  // namespace
