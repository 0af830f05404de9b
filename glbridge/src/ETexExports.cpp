// Exports of the element-texture caches. Per-entry calls ignore entry numbers
// outside the selected cache.
#include "ETexCache.h"
#include "glbridge/glbridge.h"

namespace brg {
namespace {
// Forwards the exports to one of two caches through one shared pointer. Key and entry calls act on
// the selected cache, so the selection must come first and an entry number belongs to the cache
// that gave it. Resetting and ageing act on both caches whatever is selected.
ETexCache* selected = nullptr;

// Both caches exist from load on, CircleSpread first; NonCircleSpread is selected.
[[maybe_unused]] const bool cachesBuilt = [] {
  CircleSpreadETexs();
  selected = &NonCircleSpreadETexs();
  return true;
}();
}  // namespace

// The pointer is still null if this runs during static initialisation before the initialiser
// above; the fallback is the same cache that it selects.
ETexCache& SelectedETexCache() { return selected ? *selected : NonCircleSpreadETexs(); }

}  // namespace brg

using brg::SelectedETexCache;

BRG_API void brgSelectCircleSpreadETexs() { brg::selected = &brg::CircleSpreadETexs(); }
BRG_API void brgSelectNonCircleSpreadETexs() { brg::selected = &brg::NonCircleSpreadETexs(); }

BRG_API void brgInitETexCache() {
  brg::CircleSpreadETexs().Reset();
  brg::NonCircleSpreadETexs().Reset();
}

// With a null argument the output buffer is left unchanged.
BRG_API void brgBuildETexID(ETexID* out, const FlareElement* element, const FrameContext* context) {
  if (out == nullptr || element == nullptr || context == nullptr) return;
  brg::BuildETexID(out, *element, *context);
}

BRG_API bool brgMatchETexID(ETexID id) { return SelectedETexCache().Match(id); }
// Reports the last match of the cache selected now, so the selection must not change between the
// match and this call.
BRG_API int brgGetNumOfMatchedETex() { return SelectedETexCache().LastMatch(); }
BRG_API int brgSetMaxIndexOfETex(int n, int value) { return SelectedETexCache().SetMaxIndex(n, value); }
BRG_API int brgGetMaxIndexOfETex(int n) { return SelectedETexCache().GetMaxIndex(n); }
BRG_API int brgGetAnUnusedETexNum() { return SelectedETexCache().GetUnused(); }
BRG_API int brgSetETexID(int n, ETexID id) { return SelectedETexCache().SetID(n, id); }
BRG_API void brgUseETexNum(int n) { SelectedETexCache().Use(n); }

BRG_API void brgAgeAllETexLists() {
  brg::CircleSpreadETexs().AgeAll();
  brg::NonCircleSpreadETexs().AgeAll();
}
