/*
 * Routes GL calls through a replaceable table of function pointers, the real one by default, and
 * keeps the error string the latest GlCheck fetched.
 */
#include "engine/GlLayer.h"

#include <GL/glu.h>

#include <cstring>

#include "glbridge/glbridge.h"

namespace {

const GlApi kRealGl = {
    glBegin,       glEnd,     glVertex2f,   glTexCoord2f, glColor3f,    glColor4f,
    glBindTexture, glTexSubImage2D, glTexEnvf, glBlendFunc, glEnable, glDisable,
    glShadeModel,  glGetError, gluErrorString,
    glTexParameterf,
};

const GlApi* gCurrent = &kRealGl;
const GLubyte* gLastError = nullptr;

}  // namespace

const GlApi& Gl() { return *gCurrent; }
const GlApi& RealGl() { return kRealGl; }

// Keeps the pointer, not a copy, so the table must outlive its use; null reinstates kRealGl, so
// gCurrent is never null.
const GlApi* SetGlApi(const GlApi* api) {
  const GlApi* previous = gCurrent;
  gCurrent = api ? api : &kRealGl;
  return previous;
}

bool GlCheck() {
  gLastError = gCurrent->ErrorString(gCurrent->GetError());
  const unsigned char* ok = Gbrg_NoError;
  // With either string null, strcmp is skipped and the check passes only if both are.
  if (!gLastError || !ok) return gLastError == ok;
  return std::strcmp(reinterpret_cast<const char*>(gLastError),
                     reinterpret_cast<const char*>(ok)) == 0;
}

const GLubyte* GlLastError() { return gLastError; }
