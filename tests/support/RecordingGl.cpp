/*
 * Swaps the engine's GL table for one whose replaced entries only record, so those calls never
 * reach GL. The records are file-scope and shared: constructing a RecordingGl empties them, and
 * they can still be read after it is destroyed, until the next one starts. Error checks are
 * numbered as they arrive, and a window of numbers decides which of them report a failure.
 */
#include "RecordingGl.h"

#include <cstdio>

#include "glbridge/glbridge.h"

namespace {
std::vector<GlCall> gCalls;
std::vector<GlVertex> gVertices;
std::vector<uint8_t> gUpload;
GlVertex gState{};
bool gRecordChecks = false;
int gChecks = 0;
int gFailFrom = -1, gFailEnd = -1;
const GLubyte kFailText[] = "invalid operation";

void Rec(const char* name, std::initializer_list<double> args) { gCalls.push_back({name, args}); }
void FBegin(GLenum m) { Rec("Begin", {double(m)}); }
void FEnd() { Rec("End", {}); }
void FVertex2f(GLfloat x, GLfloat y) {
  gState.x = x, gState.y = y;
  // Copies the current colour and texture coordinate along with the position, as GL does, so
  // values set once carry over to later vertices.
  gVertices.push_back(gState);
  Rec("Vertex2f", {x, y});
}
void FTexCoord2f(GLfloat s, GLfloat t) {
  gState.s = s, gState.t = t;
  Rec("TexCoord2f", {s, t});
}
void FColor3f(GLfloat r, GLfloat g, GLfloat b) {
  gState.r = r, gState.g = g, gState.b = b;
  Rec("Color3f", {r, g, b});
}
void FColor4f(GLfloat r, GLfloat g, GLfloat b, GLfloat a) {
  gState.r = r, gState.g = g, gState.b = b;
  // Alpha appears only in the recorded call, since GlVertex has no field for it.
  Rec("Color4f", {r, g, b, a});
}
void FBindTexture(GLenum t, GLuint n) { Rec("BindTexture", {double(t), double(n)}); }
void FTexSubImage2D(GLenum target, GLint level, GLint x, GLint y, GLsizei w, GLsizei h, GLenum f,
                    GLenum type, const void* data) {
  Rec("TexSubImage2D", {double(target), double(level), double(x), double(y), double(w), double(h),
                        double(f), double(type)});
  // Assumes three tightly packed channels, one byte each for GL_UNSIGNED_BYTE and two for any
  // other type: a 4 x 2 upload copies 24 or 48 bytes. Negative sizes count as zero.
  const size_t bytes = size_t(w > 0 ? w : 0) * size_t(h > 0 ? h : 0) * 3 *
                       (type == GL_UNSIGNED_BYTE ? 1 : 2);
  const uint8_t* p = static_cast<const uint8_t*>(data);
  if (p) {
    gUpload.assign(p, p + bytes);
  } else {
    gUpload.clear();
  }
}
void FTexEnvf(GLenum t, GLenum p, GLfloat v) { Rec("TexEnvf", {double(t), double(p), v}); }
void FBlendFunc(GLenum s, GLenum d) { Rec("BlendFunc", {double(s), double(d)}); }
void FEnable(GLenum c) { Rec("Enable", {double(c)}); }
void FDisable(GLenum c) { Rec("Disable", {double(c)}); }
void FShadeModel(GLenum m) { Rec("ShadeModel", {double(m)}); }
GLenum FGetError() {
  if (gRecordChecks) Rec("GetError", {});
  // Counted even when not recorded, so the failure window works the same in both modes.
  const int n = gChecks++;
  // The initial window of -1 to -1 matches no number, so nothing fails by default.
  return n >= gFailFrom && n < gFailEnd ? GL_INVALID_OPERATION : GL_NO_ERROR;
}
const GLubyte* FErrorString(GLenum e) { return e == GL_NO_ERROR ? Gbrg_NoError : kFailText; }
void FTexParameterf(GLenum t, GLenum p, GLfloat v) { Rec("TexParameterf", {double(t), double(p), v}); }

// The real table underneath, so that entries added later still reach GL.
GlApi MakeRecording() {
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
const GlApi& Recording() {
  // Static because SetGlApi is given its address, which has to outlive the constructor that passes
  // it.
  static const GlApi api = MakeRecording();
  return api;
}

std::string Text(const GlCall& c) {
  auto u = [&](size_t i) { return static_cast<unsigned>(c.args[i]); };
  char text[64];
  if (c.name == "Vertex2f") return "Vertex";
  // The target is left out: arguments 3553 and 103 give "Bind 103".
  if (c.name == "BindTexture") std::snprintf(text, sizeof text, "Bind %u", u(1));
  else if (c.name == "BlendFunc") std::snprintf(text, sizeof text, "Blend %u %u", u(0), u(1));
  else if (c.name == "TexEnvf") std::snprintf(text, sizeof text, "TexEnv %u", u(2));
  else if (c.name == "TexParameterf") std::snprintf(text, sizeof text, "TexParameter %u %u", u(1), u(2));
  else if (c.name == "Enable" || c.name == "Disable")
    std::snprintf(text, sizeof text, "%s %u", c.name.c_str(), u(0));
  else return c.name;
  return text;
}
}  // namespace

RecordingGl::RecordingGl(bool recordChecks) {
  gCalls.clear();
  gVertices.clear();
  gUpload.clear();
  gState = GlVertex{};
  gRecordChecks = recordChecks;
  gChecks = 0;
  gFailFrom = gFailEnd = -1;
  // Installed after the records are reset. The old table is kept for the destructor, so nested
  // recorders must end in reverse order.
  previous = SetGlApi(&Recording());
}
RecordingGl::~RecordingGl() { SetGlApi(previous); }

std::vector<GlCall>& RecordingGl::Calls() { return gCalls; }
int RecordingGl::Count(const std::string& name) {
  int n = 0;
  for (const GlCall& c : gCalls) n += c.name == name;
  return n;
}
std::vector<GlVertex>& RecordingGl::Vertices() { return gVertices; }
std::vector<std::string> RecordingGl::Trace() {
  std::vector<std::string> out;
  // Colour and texture calls are skipped here but remain in Calls and Count.
  for (const GlCall& c : gCalls)
    if (c.name != "TexCoord2f" && c.name != "Color3f" && c.name != "Color4f") out.push_back(Text(c));
  return out;
}
std::vector<uint8_t>& RecordingGl::LastUpload() { return gUpload; }
int RecordingGl::Checks() { return gChecks; }
void RecordingGl::FailGetErrorAt(int n, int count) {
  // Counts from the checks already made: after 5 of them, FailGetErrorAt(1, 2) fails numbers 6 and
  // 7. A new call replaces the earlier window.
  gFailFrom = gChecks + n;
  gFailEnd = gFailFrom + count;
}
