// The swizzle program: shows alpha-first 16-bit pixels with alpha last, and
// puts alpha first again for the read-back.
#include <cstdlib>
#include <cstring>
#include <vector>

#include "GlExtensions.h"
#include "GlState.h"
#include "GlVerify.h"

namespace brg {

namespace {

// Sources as lines in fixed slots; the first empty slot ends a source.
using ShaderLine = char[128];

// The empty slot is the only end mark, so a blank line inside the shader would cut it off there. A
// line holds at most 127 characters plus its NUL.
const ShaderLine VertexShaderText[] = {
    "// Passes texture coordinate set 0 on and transforms the vertex",
    "// by the fixed-function transform.",
    "void main()",
    "{",
    "  gl_TexCoord[0] = gl_MultiTexCoord0;",
    "  gl_Position = ftransform();",
    "}",
    "",
};

// For a texel (1, 2, 3, 4) with alpha first, gbar gives (2, 3, 4, 1), alpha last, and argb turns
// that back into (1, 2, 3, 4). The flag bgrTexture is tested first, so these two orders apply only
// when it is false. Its grab gives (2, 1, 4, 3), which a later argb pass turns into (3, 2, 1, 4),
// the texel with its first and third components exchanged.
const ShaderLine FragmentShaderText[] = {
    "// Channel order of the displayed and the read-back image.",
    "uniform bool frontEnd;    // the image is displayed (else: read-back pass)",
    "uniform bool _8bit;       // 8-bit components",
    "uniform bool renderQuad;  // a textured quad is drawn",
    "uniform bool bgrTexture;  // the texture holds BGR(A) data",
    "uniform sampler2D fragTexture;",
    "void main()",
    "{",
    "  if (renderQuad) {",
    "    vec4 texColor = texture2D(fragTexture, gl_TexCoord[0].st);",
    "    if (bgrTexture)",
    "      gl_FragColor = texColor.grab;",
    "    else if (frontEnd)",
    "      gl_FragColor = texColor.gbar;",
    "    else",
    "      gl_FragColor = texColor.argb;",
    "  } else if (_8bit) {",
    "    gl_FragColor = gl_Color.grab;",
    "  } else {",
    "    gl_FragColor = gl_Color;",
    "  }",
    "}",
    "",
};

// Bytes needed to join the lines: each line and its newline, plus the NUL.
size_t JoinedShaderLength(const ShaderLine* text) {
  // Starts at 1 for the NUL. The lines "void main()" and "{" need 12 + 2 + 1 = 15 bytes.
  size_t length = 1;
  for (const ShaderLine* line = text; (*line)[0] != '\0'; ++line) length += std::strlen(*line) + 1;
  return length;
}

// Appends without a NUL, which the caller adds. The newlines matter: without them a "//" line
// would turn the rest of the shader into a comment.
void JoinShaderLines(std::vector<char>& destination, const ShaderLine* text) {
  for (const ShaderLine* line = text; (*line)[0] != '\0'; ++line) {
    destination.insert(destination.end(), *line, *line + std::strlen(*line));
    destination.push_back('\n');
  }
}

// Fetches the log into a local buffer that is gone on return, so callers learn of a failure only
// through their own false result.
void DiscardInfoLog(GLhandleARB object) {
  const GlExtensionApi& ext = GlExt();
  GLint length = 0;
  ext.GetObjectParameterivARB(object, GL_OBJECT_INFO_LOG_LENGTH_ARB, &length);
  if (length <= 0) return;
  std::vector<GLcharARB> log(static_cast<size_t>(length));
  ext.GetInfoLogARB(object, length, nullptr, log.data());
}

// Creates, compiles and attaches one shader. When compiling fails, *handle still holds the created
// object, unattached, so it stays reachable through the caller's variable.
bool CompileShaderObject(GLhandleARB* handle, GLhandleARB program, const char* source, GLenum type) {
  const GlExtensionApi& ext = GlExt();
  if (program == 0 || source == nullptr || type == 0) return false;
  *handle = ext.CreateShaderObjectARB(type);
  if (*handle == 0) return false;
  // The null length array tells GL that the source ends at its NUL.
  ext.ShaderSourceARB(*handle, 1, &source, nullptr);
  ext.CompileShaderARB(*handle);
  // Starting at 0 makes a query that writes nothing count as a failed compile.
  GLint compiled = 0;
  ext.GetObjectParameterivARB(*handle, GL_OBJECT_COMPILE_STATUS_ARB, &compiled);
  if (compiled == 0) {
    DiscardInfoLog(*handle);
    return false;
  }
  ext.AttachObjectARB(program, *handle);
  return Verify();
}

bool CompileStored(GLhandleARB* handle, GLhandleARB program, const ShaderLine* text, GLenum type) {
  std::vector<char> source;
  source.reserve(JoinedShaderLength(text));
  JoinShaderLines(source, text);
  source.push_back('\0');
  return CompileShaderObject(handle, program, source.data(), type);
}

}  // namespace

// Both shaders must be attached before the link, and the link must succeed before validation. The
// handles go straight into the shared GlState, so after a failure it holds whatever had been
// created up to then.
bool BuildShaderProgram() {
  const GlExtensionApi& ext = GlExt();
  if (ext.CreateProgramObjectARB == nullptr) return false;
  GlState& g = GlBridge();
  g.program = ext.CreateProgramObjectARB();
  if (!Verify() || g.program == 0) return false;
  if (!CompileStored(&g.vertexShader, g.program, VertexShaderText, GL_VERTEX_SHADER_ARB)) {
    return false;
  }
  if (!CompileStored(&g.fragmentShader, g.program, FragmentShaderText, GL_FRAGMENT_SHADER_ARB)) {
    return false;
  }
  GLint status = 0;
  ext.LinkProgramARB(g.program);
  ext.GetObjectParameterivARB(g.program, GL_OBJECT_LINK_STATUS_ARB, &status);
  if (status == 0) {
    DiscardInfoLog(g.program);
    return false;
  }
  // Validation judges the program against the GL state of this moment, so its result can depend on
  // what was set up before the call.
  ext.ValidateProgramARB(g.program);
  ext.GetObjectParameterivARB(g.program, GL_OBJECT_VALIDATE_STATUS_ARB, &status);
  if (status == 0) {
    DiscardInfoLog(g.program);
    return false;
  }
  return Verify();
}

}  // namespace brg
