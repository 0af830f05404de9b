/*
 * Stands in for three bridge exports, so a test can switch the GL context on or off, predict
 * texture names and read the element count of each key build.
 */
#include "BridgeSeams.h"

#include <dlfcn.h>

#include "engine/FlareModel.h"
#include "glbridge/glbridge.h"

namespace {
bool gContext = false;
int gContextToken = 0;
std::vector<int> gKeyCounts;
}  // namespace

void SetFakeGlContext(bool present) { gContext = present; }
std::vector<int>& KeyCounts() { return gKeyCounts; }

// These definitions take the place of the bridge's for this test program.
extern "C" HGLRC brgGetGLRndCtx() { return gContext ? &gContextToken : nullptr; }
extern "C" unsigned int brgGetTextureName(int index) { return 100u + static_cast<unsigned>(index); }
extern "C" void brgBuildETexID(ETexID* out, const FlareElement* element,
                               const FrameContext* context) {
  gKeyCounts.push_back(element->count);
  using Build = void (*)(ETexID*, const FlareElement*, const FrameContext*);
  // RTLD_NEXT finds the next definition after this one; calling the name directly would recurse
  // for ever.
  static const Build real = reinterpret_cast<Build>(dlsym(RTLD_NEXT, "brgBuildETexID"));
  real(out, element, context);
}
