#include "engine/ProfileUpload.h"
#include "glbridge/glbridge.h"

ElementRow LookUpElementRow(const FrameContext& context, const FlareElement& element,
                            bool circleSpread) {
  ElementRow row;
  row.elementAtlas = !circleSpread;
  if (!brgIsEnabled(BRG_GPU)) return row;
  if (circleSpread) {
    brgSelectCircleSpreadETexs();
  } else {
    brgSelectNonCircleSpreadETexs();
  }
  ETexID key{};
  brgBuildETexID(&key, &element, &context);
  row.hit = brgMatchETexID(key);
  if (row.hit) {
    row.entry = brgGetNumOfMatchedETex();
    brgUseETexNum(row.entry);
  } else {
    row.entry = brgGetAnUnusedETexNum();
    brgUseETexNum(row.entry);
    brgSetETexID(row.entry, key);
  }
  // With the CPU drawing as well, the profile is needed whatever the cache
  // holds; the row is then written again with the same content.
  if (brgIsEnabled(BRG_CPU)) row.hit = false;
  return row;
}
