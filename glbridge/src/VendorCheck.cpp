// 16-bit work needs a renderer that keeps half floats unclamped: an NVIDIA
// renderer, or, when HALOCRAFT_GL_DEEP_ANY_RENDERER=1 is set, any renderer
// whose current colour buffer holds 16-bit float channels.
#include <GL/gl.h>
#include <GL/glext.h>

#include <cstdlib>
#include <cstring>

#include "GlState.h"

namespace brg {

bool VendorIsNvidia(const char* vendor) {
  if (vendor == nullptr) return false;
  static const char upper[] = "NVIDIA";
  static const char lower[] = "nvidia";
  int i = 0;
  for (const char* c = vendor; *c != '\0'; ++c) {
    if (*c == upper[i] || *c == lower[i]) {
      if (++i == 6) return true;
    } else {
      i = 0;  // the mismatching character is not tried as a first letter
    }
  }
  return false;
}

namespace {
bool RendersHalfFloats() {
  while (glGetError() != GL_NO_ERROR) {
  }
  GLint redBits = 0;
  GLboolean floatMode = GL_FALSE;
  glGetIntegerv(GL_RED_BITS, &redBits);
  glGetBooleanv(GL_RGBA_FLOAT_MODE_ARB, &floatMode);
  return glGetError() == GL_NO_ERROR && redBits == 16 && floatMode == GL_TRUE;
}
}  // namespace

bool IsNvidiaRenderer() {
  const char* vendor = reinterpret_cast<const char*>(glGetString(GL_VENDOR));
  if (vendor == nullptr) return false;
  if (VendorIsNvidia(vendor)) return true;
  const char* any = std::getenv("HALOCRAFT_GL_DEEP_ANY_RENDERER");
  return any != nullptr && std::strcmp(any, "1") == 0 && RendersHalfFloats();
}

}  // namespace brg
