#include "FakeGlContext.h"

#include "glbridge/glbridge.h"

namespace {
bool gContext = false;
int gContextToken = 0;
}  // namespace

void SetFakeGlContext(bool present) { gContext = present; }

// These definitions take the place of the bridge's for the program.
extern "C" HGLRC brgGetGLRndCtx() { return gContext ? &gContextToken : nullptr; }
extern "C" unsigned int brgGetTextureName(int index) { return 100u + static_cast<unsigned>(index); }
