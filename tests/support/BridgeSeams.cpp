#include "BridgeSeams.h"

#include <dlfcn.h>

#include "records/FlareModel.h"
#include "glbridge/glbridge.h"

namespace {
std::vector<int> gKeyCounts;
}  // namespace

std::vector<int>& KeyCounts() { return gKeyCounts; }

// This definition takes the place of the bridge's for this test program.
extern "C" void brgBuildETexID(ETexID* out, const FlareElement* element,
                               const FrameContext* context) {
  gKeyCounts.push_back(element->count);
  using Build = void (*)(ETexID*, const FlareElement*, const FrameContext*);
  static const Build real = reinterpret_cast<Build>(dlsym(RTLD_NEXT, "brgBuildETexID"));
  real(out, element, context);
}
