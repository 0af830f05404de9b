/*
 * Backs the round-element tests with memory and GL calls they can inspect. A SoftFrame owns the
 * pixel, profile and texel-row buffers and fills a FrameContext with raw pointers into them;
 * drawing code writes through the context, and the readers then look into the same buffers. The
 * allocation hooks and the recording GL are plain functions put into engine-wide tables, so their
 * counters and logs are globals shared by all instances. Construct the hook or recorder objects
 * before the code under test runs, since construction resets that state.
 */
#include "SoftFrame.h"

#include <cstdlib>
#include <cstring>

#include "engine/FlareEngine.h"
#include "glbridge/glbridge.h"

// Built once, on the first call. The division truncates: 128 over 128 gives 255 - 16129 / 255 =
// 255 - 63 = 192, and a = 0 returns b unchanged.
const uint8_t* TestScreenTable() {
  static std::vector<uint8_t> table = [] {
    std::vector<uint8_t> t(65536);
    for (int a = 0; a < 256; ++a)
      for (int b = 0; b < 256; ++b) t[a * 256 + b] = 255 - ((255 - a) * (255 - b)) / 255;
    return t;
  }();
  return table.data();
}

SoftFrame::SoftFrame(int width, int height, int bits, float scale, int bytesPerPixel) {
  // Zero picks the alpha-first layout for the depth: 8 bytes at 16 bits, otherwise 4.
  bpp_ = bytesPerPixel ? bytesPerPixel : (bits == 16 ? 8 : 4);
  ctx.width = static_cast<int16_t>(width);
  ctx.height = static_cast<int16_t>(height);
  ctx.bits = static_cast<int16_t>(bits);
  ctx.scale = scale;
  ctx.brightness = 1.0f;
  ctx.gainR = ctx.gainG = ctx.gainB = 1.0f;
  ctx.tintR = ctx.tintG = ctx.tintB = 1.0f;
  ctx.lightX = width * 0.25f;
  ctx.lightY = height * 0.25f;
  ctx.screenTable = TestScreenTable();
  const int n = static_cast<int>(width * scale * 60);
  // One block of 8n bytes serves both depths: four byte planes of n samples fill its first half,
  // or four 16-bit planes of n samples fill it all. Width 100 at scale 1 gives n = 6000, 48000
  // bytes and a profileLength of 5990. The 0xCD fill makes samples no builder wrote stand out from
  // black.
  profile.assign(static_cast<size_t>(n > 0 ? n : 0) * 8, 0xCD);
  // With n at zero or below the block is empty and every profile pointer is null.
  uint8_t* base = profile.empty() ? nullptr : profile.data();
  ctx.profileLength = n - 10;
  ctx.profileR = base;
  ctx.profileG = base ? base + n : nullptr;
  ctx.profileB = base ? base + 2 * n : nullptr;
  ctx.profileScratch = base ? base + 3 * n : nullptr;
  ctx.profile16R = reinterpret_cast<uint16_t*>(base);
  ctx.profile16G = base ? reinterpret_cast<uint16_t*>(base + 2 * n) : nullptr;
  ctx.profile16B = base ? reinterpret_cast<uint16_t*>(base + 4 * n) : nullptr;
  ctx.profile16Scratch = base ? reinterpret_cast<uint16_t*>(base + 6 * n) : nullptr;
  // 2048 texels of three channels at up to two bytes each.
  texelRow.assign(2048 * 6, 0xEE);
  ctx.texelRow = texelRow.data();
  ctx.texelRowWidth = 2048;
  left_ = 0, top_ = 0, right_ = width, bottom_ = height;
  Layout();
}

// Reallocates the pixels, so anything drawn before is lost and ctx.pixels moves; the profile is
// kept.
void SoftFrame::ClipTo(int left, int top, int right, int bottom) {
  left_ = left, top_ = top, right_ = right, bottom_ = bottom;
  Layout();
}

// Needs bpp_ and the clip edges set first. A 120 x 90 clip at 4 bytes has rows of 136 pixels, a
// stride of 544.
void SoftFrame::Layout() {
  const int w = right_ - left_ + 2 * kGuard, h = bottom_ - top_ + 2 * kGuard;
  stride = w * bpp_;
  // Everything becomes canary first; the loop then carves out the black interior.
  pixels.assign(static_cast<size_t>(stride) * h, kCanary);
  for (int y = top_; y < bottom_; ++y)
    for (int x = left_; x < right_; ++x) {
      uint8_t* p = pixels.data() + (y - top_ + kGuard) * stride + (x - left_ + kGuard) * bpp_;
      std::memset(p, 0, bpp_);
      if (bpp_ == 4) p[0] = kAlpha;
      if (bpp_ == 8) p[0] = p[1] = kAlpha;
    }
  ctx.clipLeft = static_cast<int16_t>(left_);
  ctx.clipTop = static_cast<int16_t>(top_);
  ctx.clipRight = static_cast<int16_t>(right_);
  ctx.clipBottom = static_cast<int16_t>(bottom_);
  ctx.bytesPerPixel = static_cast<int16_t>(bpp_);
  ctx.rowBytes = stride;
  // Addresses the clip's top left pixel, not the frame's, so readers subtract left_ and top_.
  ctx.pixels = pixels.data() + kGuard * stride + kGuard * bpp_;
}

// Red follows the alpha, one byte or one 16-bit word; 3 and 6 byte pixels have none.
static int RedOffset(int bpp) { return bpp == 4 ? 1 : bpp == 8 ? 2 : 0; }

uint32_t SoftFrame::At(int x, int y, int c) const {
  const uint8_t* p = ctx.pixels + (y - top_) * stride + (x - left_) * bpp_ + RedOffset(bpp_);
  if (ctx.bits == 16) {
    uint16_t v;
    std::memcpy(&v, p + 2 * c, 2);
    return v;
  }
  return p[c];
}

// Keeps only the low 8 or 16 bits of v: 256 stores 0 in an 8-bit frame.
void SoftFrame::Set(int x, int y, int c, uint32_t v) {
  uint8_t* p = ctx.pixels + (y - top_) * stride + (x - left_) * bpp_ + RedOffset(bpp_);
  if (ctx.bits == 16) {
    const uint16_t s = static_cast<uint16_t>(v);
    std::memcpy(p + 2 * c, &s, 2);
  } else {
    p[c] = static_cast<uint8_t>(v);
  }
}

// The index is unchecked and must stay below n, which is profileLength + 10.
void SoftFrame::SetSample(int channel, int i, uint32_t v) {
  if (ctx.bits == 16) {
    uint16_t* ch[3] = {ctx.profile16R, ctx.profile16G, ctx.profile16B};
    ch[channel][i] = static_cast<uint16_t>(v);
  } else {
    uint8_t* ch[3] = {ctx.profileR, ctx.profileG, ctx.profileB};
    ch[channel][i] = static_cast<uint8_t>(v);
  }
}

uint32_t SoftFrame::Sample(int channel, int i) const {
  if (ctx.bits == 16) {
    const uint16_t* ch[3] = {ctx.profile16R, ctx.profile16G, ctx.profile16B};
    return ch[channel][i];
  }
  const uint8_t* ch[3] = {ctx.profileR, ctx.profileG, ctx.profileB};
  return ch[channel][i];
}

void SoftFrame::ClearProfile() { std::memset(profile.data(), 0, profile.size()); }

// Walks buffer coordinates, guards included. Colour bytes inside the clip are free to change.
bool SoftFrame::GuardsIntact() const {
  const int w = right_ - left_, h = bottom_ - top_;
  for (int y = 0; y < h + 2 * kGuard; ++y)
    for (int x = 0; x < w + 2 * kGuard; ++x) {
      const uint8_t* p = pixels.data() + y * stride + x * bpp_;
      const bool inside = x >= kGuard && x < w + kGuard && y >= kGuard && y < h + kGuard;
      if (!inside) {
        for (int b = 0; b < bpp_; ++b)
          if (p[b] != kCanary) return false;
      } else if ((bpp_ == 4 && p[0] != kAlpha) || (bpp_ == 8 && (p[0] != kAlpha || p[1] != kAlpha))) {
        return false;
      }
    }
  return true;
}

// A pixel counts once, however many channels differ from the background.
int SoftFrame::PixelsChanged(uint32_t background) const {
  int n = 0;
  for (int y = top_; y < bottom_; ++y)
    for (int x = left_; x < right_; ++x)
      if (At(x, y, 0) != background || At(x, y, 1) != background || At(x, y, 2) != background) ++n;
  return n;
}

uint64_t SoftFrame::Sum(int channel) const {
  // 64 bits, because more than 65537 full 16-bit samples would overflow 32.
  uint64_t s = 0;
  for (int y = top_; y < bottom_; ++y)
    for (int x = left_; x < right_; ++x) s += At(x, y, channel);
  return s;
}

void UseCpuPath() {
  brgDisable(BRG_GPU);
  brgEnable(BRG_CPU);
}

// Sets BRG_PBUFFER either way, as an earlier test may have left it on; UseCpuPath does not touch
// it.
void UseGpuPath(bool pbuffer) {
  brgDisable(BRG_CPU);
  brgEnable(BRG_GPU);
  if (pbuffer) {
    brgEnable(BRG_PBUFFER);
  } else {
    brgDisable(BRG_PBUFFER);
  }
}

// ---- allocation hooks ----
namespace {
// Allocations still allowed to succeed; negative means no limit. After FailAfter(2) two succeed
// and the later ones return null without counting as live.
int gAllocSuccesses = -1;
int gLive = 0;
void* TestZeroAlloc(uint32_t size) {
  if (gAllocSuccesses == 0) return nullptr;
  if (gAllocSuccesses > 0) --gAllocSuccesses;
  ++gLive;
  // A zero size still asks for one byte, so it does not look like a failure.
  return std::calloc(size ? size : 1, 1);
}
void TestFree(void* block) {
  if (block) --gLive;
  std::free(block);
}
}  // namespace

AllocHooks::AllocHooks() {
  gAllocSuccesses = -1;
  gLive = 0;
  Engine().zeroAlloc = TestZeroAlloc;
  Engine().free = TestFree;
}
// Lifts the limit but leaves the hooks installed, so blocks freed later still pass through
// TestFree.
AllocHooks::~AllocHooks() { gAllocSuccesses = -1; }
void AllocHooks::FailAfter(int successes) { gAllocSuccesses = successes; }
int AllocHooks::Live() { return gLive; }

// ---- recording GL ----
namespace {
std::vector<GlCall> gCalls;
std::vector<uint8_t> gUpload;
int gGetErrors = 0;
int gFailFrom = -1;
int gFailEnd = -1;
const GLubyte kFailText[] = "invalid operation";

// Doubles hold GL enums and floats exactly, so tests can compare arguments for equality.
void Rec(const char* name, std::initializer_list<double> args) { gCalls.push_back({name, args}); }
void FBegin(GLenum m) { Rec("Begin", {double(m)}); }
void FEnd() { Rec("End", {}); }
void FVertex2f(GLfloat x, GLfloat y) { Rec("Vertex2f", {x, y}); }
void FTexCoord2f(GLfloat s, GLfloat t) { Rec("TexCoord2f", {s, t}); }
void FColor3f(GLfloat r, GLfloat g, GLfloat b) { Rec("Color3f", {r, g, b}); }
void FColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { Rec("Color4f", {r, g, b, a}); }
void FBindTexture(GLenum t, GLuint n) { Rec("BindTexture", {double(t), double(n)}); }
void FTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h, GLenum f,
                    GLenum type, const void* data) {
  Rec("TexSubImage2D", {double(target), double(level), double(x), double(y), double(w), double(h),
                        double(f), double(type)});
  // Assumes tightly packed RGB, two bytes a channel for any type but GL_UNSIGNED_BYTE: a 2048
  // texel row is 6144 or 12288 bytes. Copying keeps the texels after the caller reuses its buffer.
  const size_t bytes = static_cast<size_t>(w) * h * 3 * (type == GL_UNSIGNED_BYTE ? 1 : 2);
  gUpload.assign(static_cast<const uint8_t*>(data), static_cast<const uint8_t*>(data) + bytes);
}
void FTexEnvf(GLenum t, GLenum p, GLfloat v) { Rec("TexEnvf", {double(t), double(p), v}); }
void FBlendFunc(GLenum s, GLenum d) { Rec("BlendFunc", {double(s), double(d)}); }
void FEnable(GLenum c) { Rec("Enable", {double(c)}); }
void FDisable(GLenum c) { Rec("Disable", {double(c)}); }
void FShadeModel(GLenum m) { Rec("ShadeModel", {double(m)}); }
// Advances the counter but records nothing, so error checks do not show up in Calls(). The failing
// window is half-open; -1 to -1 is empty.
GLenum FGetError() {
  const int n = gGetErrors++;
  return n >= gFailFrom && n < gFailEnd ? GL_INVALID_OPERATION : GL_NO_ERROR;
}
const GLubyte* FErrorString(GLenum e) { return e == GL_NO_ERROR ? Gbrg_NoError : kFailText; }
void FTexParameterf(GLenum t, GLenum p, GLfloat v) { Rec("TexParameterf", {double(t), double(p), v}); }

// Positional, so the order must match GlApi's members; entries with equal signatures, such as
// FEnable and FDisable, could be swapped without a compile error.
const GlApi kRecording = {FBegin,      FEnd,     FVertex2f,   FTexCoord2f,   FColor3f,
                          FColor4f,    FBindTexture, FTexSubImage2D, FTexEnvf, FBlendFunc,
                          FEnable,     FDisable, FShadeModel, FGetError,     FErrorString,
                          FTexParameterf};
}  // namespace

RecordingGl::RecordingGl() {
  gCalls.clear();
  gUpload.clear();
  gGetErrors = 0;
  gFailFrom = gFailEnd = -1;
  previous = SetGlApi(&kRecording);
}
// Nested recorders must end in reverse order for the right table to return. The log itself stays
// until the next construction.
RecordingGl::~RecordingGl() { SetGlApi(previous); }
std::vector<GlCall>& RecordingGl::Calls() { return gCalls; }
// Counts from the checks already made: after four, n = 1 and count = 1 fail only index 5, the
// second check from now. A count of 0 ends the failures.
void RecordingGl::FailGetErrorAt(int n, int count) {
  gFailFrom = gGetErrors + n;
  gFailEnd = gFailFrom + count;
}
std::vector<uint8_t>& RecordingGl::LastUpload() { return gUpload; }
int RecordingGl::Count(const std::string& name) {
  int n = 0;
  for (const GlCall& c : gCalls) n += c.name == name;
  return n;
}
