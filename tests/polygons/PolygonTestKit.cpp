/*
 * Backs the polygon tests with a guarded pixel buffer and with replacements for the engine's
 * allocator, GL table and polygon sink. A frame lays canary bytes around its clip rectangle, lets
 * the engine draw through ctx, then reads the pixels back and checks the bytes around them. The
 * replacements keep their counters and records in file-level variables, so objects of one kind
 * share them and constructing another resets them. Failure injection works alike in all three: a
 * running counter is compared with an armed index, so a single call fails and later ones succeed.
 */
#include "PolygonTestKit.h"

#include <cstdlib>
#include <cstring>

#include "engine/FlareEngine.h"
#include "glbridge/glbridge.h"

// Built once, on the first call, and shared by every frame. The division truncates: a = 100, b =
// 50 gives 155 * 205 / 255 = 124, so the entry is 131.
const uint8_t* TestScreenTable() {
  static const std::vector<uint8_t> table = [] {
    std::vector<uint8_t> t(65536);
    for (int b = 0; b < 256; ++b) {
      for (int a = 0; a < 256; ++a) t[a + 256 * b] = uint8_t(255 - (255 - a) * (255 - b) / 255);
    }
    return t;
  }();
  return table.data();
}

// ---- frame ----
TestFrame::TestFrame(int width, int height, int bits, int bytesPerPixel) {
  bpp_ = bytesPerPixel ? bytesPerPixel : (bits == 16 ? 8 : 4);
  ctx.width = int16_t(width);
  ctx.height = int16_t(height);
  ctx.bits = int16_t(bits);
  ctx.bytesPerPixel = int16_t(bpp_);
  ctx.screenTable = TestScreenTable();
  ctx.scale = 1.0f;
  ctx.brightness = 1.0f;
  ctx.gainR = ctx.gainG = ctx.gainB = 1.0f;
  ctx.lightX = width * 0.5f;
  ctx.lightY = height * 0.5f;
  // Layout() sizes the buffer from these bounds and bpp_, so they must be set before it runs.
  right_ = width;
  bottom_ = height;
  Layout();
}

// Rebuilds the buffer, so anything drawn earlier is lost and pointers taken from ctx.pixels no
// longer hold. ctx.width and ctx.height keep the full frame size.
void TestFrame::ClipTo(int left, int top, int right, int bottom) {
  left_ = left;
  top_ = top;
  right_ = right;
  bottom_ = bottom;
  Layout();
}

void TestFrame::Layout() {
  const int w = right_ - left_ + 2 * kGuard, h = bottom_ - top_ + 2 * kGuard;
  stride_ = w * bpp_ + 4;  // rows padded past the last pixel
  // Everything starts as canary, and Fill(0) below then overwrites only the clip's pixels. A 200 x
  // 100 frame at 4 bytes has 212 * 4 + 4 = 852 bytes per row and 112 rows.
  buffer_.assign(size_t(stride_) * h + 16, kCanary);
  const size_t origin = size_t(kGuard) * stride_ + size_t(kGuard) * bpp_;
  // Points at the clip's top-left pixel, not at frame pixel (0, 0), so accessors subtract left_
  // and top_. Must be recomputed after each assign, which may move the storage.
  ctx.pixels = buffer_.data() + origin;
  ctx.rowBytes = stride_;
  ctx.clipLeft = int16_t(left_);
  ctx.clipTop = int16_t(top_);
  ctx.clipRight = int16_t(right_);
  ctx.clipBottom = int16_t(bottom_);
  Fill(0);
}

void TestFrame::Fill(uint32_t level) {
  const bool wide = bpp_ >= 6;
  // Offset of the red channel, which is also the number of alpha bytes in front of it: 1, 2, or 0
  // for tile pixels without alpha.
  const int red = bpp_ == 4 ? 1 : bpp_ == 8 ? 2 : 0;
  for (int y = top_; y < bottom_; ++y) {
    for (int x = left_; x < right_; ++x) {
      uint8_t* p = ctx.pixels + (y - top_) * stride_ + (x - left_) * bpp_;
      if (red) std::memset(p, kAlpha, size_t(red));
      for (int c = 0; c < 3; ++c) {
        if (wide) {
          const uint16_t v = uint16_t(level);
          std::memcpy(p + red + 2 * c, &v, 2);
        } else {
          p[red + c] = uint8_t(level);
        }
      }
    }
  }
}

// Takes frame coordinates and checks no bounds; a pixel outside the clip would read guard bytes or
// beyond the buffer.
uint32_t TestFrame::At(int x, int y, int c) const {
  const int red = bpp_ == 4 ? 1 : bpp_ == 8 ? 2 : 0;
  const uint8_t* p = ctx.pixels + (y - top_) * stride_ + (x - left_) * bpp_ + red;
  if (bpp_ >= 6) {
    uint16_t v;
    std::memcpy(&v, p + 2 * c, 2);
    return v;
  }
  return p[c];
}

bool TestFrame::GuardsIntact() const {
  const int red = bpp_ == 4 ? 1 : bpp_ == 8 ? 2 : 0;
  const uint8_t* base = ctx.pixels - (size_t(kGuard) * stride_ + size_t(kGuard) * bpp_);
  const int h = bottom_ - top_ + 2 * kGuard;
  for (int row = 0; row < h; ++row) {
    for (int col = 0; col < stride_; ++col) {
      // Maps a byte back to its frame pixel; guard columns come out left of left_ or from right_
      // on.
      const int x = col / bpp_ - kGuard + left_, y = row - kGuard + top_;
      const bool inside = col < (right_ - left_ + 2 * kGuard) * bpp_ && x >= left_ &&
                          x < right_ && y >= top_ && y < bottom_;
      const uint8_t v = base[size_t(row) * stride_ + col];
      if (!inside && v != kCanary) return false;
      // Rows begin on a pixel boundary, so the remainder is the byte's place within its pixel, and
      // values below red are alpha.
      if (inside && col % bpp_ < red && v != kAlpha) return false;
    }
  }
  for (size_t i = size_t(stride_) * h; i < buffer_.size(); ++i) {
    if (buffer_[i] != kCanary) return false;
  }
  return true;
}

int TestFrame::Changed(uint32_t level) const {
  int n = 0;
  for (int y = top_; y < bottom_; ++y) {
    for (int x = left_; x < right_; ++x) {
      n += At(x, y, 0) != level || At(x, y, 1) != level || At(x, y, 2) != level;
    }
  }
  return n;
}

// Walks this frame's clip, so the other frame's clip must cover it. Alpha is not compared.
bool TestFrame::SameAs(const TestFrame& o) const {
  for (int y = top_; y < bottom_; ++y) {
    for (int x = left_; x < right_; ++x) {
      for (int c = 0; c < 3; ++c) {
        if (At(x, y, c) != o.At(x, y, c)) return false;
      }
    }
  }
  return true;
}

// ---- paths ----
void UseCpuPath() {
  brgDisable(BRG_GPU);
  brgEnable(BRG_CPU);
}
// Sets the pbuffer switch either way, so an earlier choice does not carry over.
void UseGpuPath(bool pbuffer) {
  brgDisable(BRG_CPU);
  brgEnable(BRG_GPU);
  if (pbuffer) {
    brgEnable(BRG_PBUFFER);
  } else {
    brgDisable(BRG_PBUFFER);
  }
}
void UseBothPaths() {
  brgEnable(BRG_GPU);
  brgEnable(BRG_CPU);
  brgEnable(BRG_PBUFFER);
}

// ---- allocation ----
namespace {
// The counter starts at 0 and rises, so -1 matches no call.
int gFailAt = -1;
int gLive = 0;
int gCalls = 0;
void* TestZeroAlloc(uint32_t size) {
  // The refused call is counted too, but not as a live block.
  if (gCalls++ == gFailAt) return nullptr;
  ++gLive;
  // A size of 0 still asks for one byte, because calloc may return null for 0 and that would look
  // like a failure.
  return std::calloc(size ? size : 1, 1);
}
void TestFree(void* p) {
  if (p) --gLive;
  std::free(p);
}
}  // namespace

AllocHooks::AllocHooks() {
  gFailAt = -1;
  gLive = 0;
  gCalls = 0;
  Engine().zeroAlloc = TestZeroAlloc;
  Engine().free = TestFree;
}
// Disarms a pending failure; the two hooks stay installed in the engine.
AllocHooks::~AllocHooks() { gFailAt = -1; }
// Counts from now: after 7 calls, FailAt(0) stores 7, which the next call matches.
void AllocHooks::FailAt(int k) { gFailAt = gCalls + k; }
int AllocHooks::Live() { return gLive; }
int AllocHooks::Calls() { return gCalls; }

// ---- recording GL ----
namespace {
std::vector<GlCall> gGl;
int gChecks = 0;
int gFailCheck = -1;
const GLubyte kFailText[] = "invalid operation";

// Enums and floats are all widened to double so that one argument list fits every call.
void Rec(const char* name, std::initializer_list<double> args) { gGl.push_back({name, args}); }
void FBegin(GLenum m) { Rec("Begin", {double(m)}); }
void FEnd() { Rec("End", {}); }
void FVertex2f(GLfloat x, GLfloat y) { Rec("Vertex2f", {x, y}); }
void FTexCoord2f(GLfloat s, GLfloat t) { Rec("TexCoord2f", {s, t}); }
void FColor3f(GLfloat r, GLfloat g, GLfloat b) { Rec("Color3f", {r, g, b}); }
void FColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) { Rec("Color4f", {r, g, b, a}); }
void FBindTexture(GLenum t, GLuint n) { Rec("BindTexture", {double(t), double(n)}); }
void FTexSubImage2D(GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) {
  Rec("TexSubImage2D", {});
}
void FTexEnvf(GLenum t, GLenum p, GLfloat v) { Rec("TexEnvf", {double(t), double(p), v}); }
void FBlendFunc(GLenum s, GLenum d) { Rec("BlendFunc", {double(s), double(d)}); }
void FEnable(GLenum c) { Rec("Enable", {double(c)}); }
void FDisable(GLenum c) { Rec("Disable", {double(c)}); }
void FShadeModel(GLenum m) { Rec("ShadeModel", {double(m)}); }
GLenum FGetError() {
  // Checks enter the same list as the drawing calls, so their position in the sequence can be
  // tested.
  Rec("Check", {});
  return gChecks++ == gFailCheck ? GL_INVALID_OPERATION : GL_NO_ERROR;
}
const GLubyte* FErrorString(GLenum e) { return e == GL_NO_ERROR ? Gbrg_NoError : kFailText; }
void FTexParameterf(GLenum t, GLenum p, GLfloat v) { Rec("TexParameterf", {double(t), double(p), v}); }

GlApi MakeRecording() {
  // Starts from the real table, so entries not replaced below still reach the real functions.
  GlApi api = RealGl();
  api.Begin = FBegin;
  api.End = FEnd;
  api.Vertex2f = FVertex2f;
  api.TexCoord2f = FTexCoord2f;
  api.Color3f = FColor3f;
  api.Color4f = FColor4f;
  api.BindTexture = FBindTexture;
  api.TexSubImage2D = FTexSubImage2D;
  api.TexEnvf = FTexEnvf;
  api.BlendFunc = FBlendFunc;
  api.Enable = FEnable;
  api.Disable = FDisable;
  api.ShadeModel = FShadeModel;
  api.GetError = FGetError;
  api.ErrorString = FErrorString;
  api.TexParameterf = FTexParameterf;
  return api;
}
const GlApi kRecording = MakeRecording();
}  // namespace

RecordingGl::RecordingGl() {
  gGl.clear();
  gChecks = 0;
  gFailCheck = -1;
  previous = SetGlApi(&kRecording);
}
RecordingGl::~RecordingGl() { SetGlApi(previous); }
std::vector<GlCall>& RecordingGl::Calls() { return gGl; }
void RecordingGl::FailCheck(int k) { gFailCheck = gChecks + k; }
int RecordingGl::Checks() { return gChecks; }

// ---- polygon capture ----
namespace {
std::vector<CapturedPolygon> gPolygons;
int gSubmitted = 0;
int gFailSubmit = -1;
bool gDraw = false;

// Copies the arrays, so the record does not depend on the caller's memory. The polygon is stored
// before the failure test: with FailAt(0) the refused one is still listed, but it is not filled.
bool Capture(const ScanPolygon& p, PolygonFill fill, FrameContext& context) {
  CapturedPolygon c{fill, {}, {}, {}};
  c.vertices.assign(p.vertices, p.vertices + p.count);
  c.edgeFrom.assign(p.edgeFrom, p.edgeFrom + p.count);
  c.edgeTo.assign(p.edgeTo, p.edgeTo + p.count);
  gPolygons.push_back(std::move(c));
  if (gSubmitted++ == gFailSubmit) return false;
  if (!gDraw) return true;
  return fill == PolygonFill::kFlat ? FillPolygonFlat(p, context) : FillPolygonGouraud(p, context);
}
}  // namespace

PolygonCapture::PolygonCapture(bool draw) {
  gPolygons.clear();
  gSubmitted = 0;
  gFailSubmit = -1;
  gDraw = draw;
  previous = SetPolygonSink(Capture);
}
// Only the sink is put back; the captured list stays readable until the next capture clears it.
PolygonCapture::~PolygonCapture() { SetPolygonSink(previous); }
std::vector<CapturedPolygon>& PolygonCapture::Polygons() { return gPolygons; }
// Uses its own counter rather than the list's size, so a test may clear Polygons() and still arm a
// failure correctly.
void PolygonCapture::FailAt(int k) { gFailSubmit = gSubmitted + k; }
int PolygonCapture::Count(PolygonFill fill) {
  int n = 0;
  for (const CapturedPolygon& p : gPolygons) n += p.fill == fill;
  return n;
}
