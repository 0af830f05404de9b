// Verification of GL calls against the no-error text.
#include "GlVerify.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <cstring>

#include "glbridge/glbridge.h"

namespace brg {

bool Verify() {
  Gbrg_Error = gluErrorString(glGetError());
  if (Gbrg_Error == nullptr || Gbrg_NoError == nullptr) return false;
  return std::strcmp(reinterpret_cast<const char*>(Gbrg_Error),
                     reinterpret_cast<const char*>(Gbrg_NoError)) == 0;
}

void Record() { Gbrg_Error = gluErrorString(glGetError()); }

}  // namespace brg
