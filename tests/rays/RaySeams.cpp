/*
 * Swaps a ray sink and a GL function table for recorders kept in file-level globals, because the
 * callbacks are plain functions with no object to reach. Constructing a seam object resets those
 * globals and installs its callbacks, and destroying it uninstalls them, so keep one of each kind
 * alive at a time.
 */
#include "RaySeams.h"

#include <cstdio>

#include "engine/GlLayer.h"
#include "glbridge/glbridge.h"

namespace {
bool gContext = false;
// Only its address matters, as a non-null context handle.
int gContextToken = 0;

std::vector<Ray> gRays;
int gFailAt = 0;
bool Capture(const Ray& ray, FrameContext&) {
  gRays.push_back(ray);
  // The refused ray is already stored: with gFailAt 2, the second call returns false yet leaves
  // two rays, and later rays are accepted again.
  return gFailAt == 0 || static_cast<int>(gRays.size()) != gFailAt;
}

RecordingGl* gRec = nullptr;
GlVertex gState{};
int gGetErrors = 0, gFailGetError = 0;
const GlApi* gPrevious = nullptr;
const unsigned char kNoError[] = "no error";
const unsigned char kAnError[] = "invalid operation";

void Note(const char* fmt, unsigned a = 0, unsigned b = 0) {
  char text[64];
  // Formats with fewer than two placeholders are fine, since printf ignores surplus arguments.
  std::snprintf(text, sizeof text, fmt, a, b);
  gRec->calls.push_back(text);
}

// Entries are matched to GlApi by position, so their order must follow its fields.
const GlApi kRecording = {
    [](GLenum) { Note("Begin"); },
    [] { Note("End"); },
    [](GLfloat x, GLfloat y) {
      gState.x = x, gState.y = y;
      // Copies the current colour and texture coordinate too, which persist between vertices as in
      // GL.
      gRec->vertices.push_back(gState);
      Note("Vertex");
    },
    [](GLfloat s, GLfloat t) { gState.s = s, gState.t = t; },
    [](GLfloat r, GLfloat g, GLfloat b) { gState.r = r, gState.g = g, gState.b = b; },
    [](GLfloat r, GLfloat g, GLfloat b, GLfloat) { gState.r = r, gState.g = g, gState.b = b; },
    [](GLenum, GLuint name) { Note("Bind %u", name); },
    [](GLenum, GLint, GLint, GLint, GLsizei, GLsizei, GLenum, GLenum, const void*) {
      Note("TexSubImage2D");
    },
    [](GLenum, GLenum, GLfloat mode) { Note("TexEnv %u", static_cast<unsigned>(mode)); },
    [](GLenum s, GLenum d) { Note("Blend %u %u", s, d); },
    [](GLenum cap) { Note("Enable %u", cap); },
    [](GLenum cap) { Note("Disable %u", cap); },
    [](GLenum) { Note("ShadeModel"); },
    []() -> GLenum {
      Note("GetError");
      // Counting starts at 1, so a gFailGetError of 0 never matches.
      return ++gGetErrors == gFailGetError ? GL_INVALID_OPERATION : GL_NO_ERROR;
    },
    [](GLenum e) -> const GLubyte* { return e == GL_NO_ERROR ? kNoError : kAnError; },
    [](GLenum, GLenum pname, GLfloat v) {
      Note("TexParameter %u %u", pname, static_cast<unsigned>(v));
    },
};
}  // namespace

RayCapture::RayCapture(int failAt) {
  gRays.clear();
  gFailAt = failAt;
  SetRaySink(Capture);
}
RayCapture::~RayCapture() { SetRaySink(nullptr); }
const std::vector<Ray>& RayCapture::Rays() const { return gRays; }

void SetFakeGlContext(bool present) { gContext = present; }

RecordingGl::RecordingGl() {
  gRec = this;
  gState = GlVertex{};
  gGetErrors = gFailGetError = 0;
  Gbrg_NoError = kNoError;
  // Installed last, once gRec is set, because every recorded call dereferences it.
  gPrevious = SetGlApi(&kRecording);
}
RecordingGl::~RecordingGl() {
  SetGlApi(gPrevious);
  gRec = nullptr;
}
void RecordingGl::FailGetError(int n) { gFailGetError = n; }

// These definitions take the place of the bridge's for this test program.
extern "C" HGLRC brgGetGLRndCtx() { return gContext ? &gContextToken : nullptr; }
extern "C" unsigned int brgGetTextureName(int index) { return 100u + static_cast<unsigned>(index); }
