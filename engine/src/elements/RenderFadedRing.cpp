#include "engine/ProfileUpload.h"
#include "engine/Renderers.h"
#include "engine/RoundDrawing.h"
#include "engine/RoundProfiles.h"

bool RenderFadedRing(FlareElement& element, FrameContext& context) {
  if (context.profileLength <= 0) return true;  // no room for a profile
  const RoundPlacement at = PlaceRoundElement(element, context);
  if (at.k == 0.0f) return true;  // flattened to a line: nothing to draw
  const float size = static_cast<float>(context.width) * 0.25f * at.s;
  const ElementRow row = LookUpElementRow(element, context, false);
  if (!row.hit) {
    const float q = (at.dr + 1.0f) * 0.5f;
    BuildFadedRingProfile(size, element.brightness * context.gainR,
                          element.brightness * context.gainG, element.brightness * context.gainB,
                          q, at.s, context);
  }
  return DrawFadedEllipse(context, at.cx, at.cy, size, at.k, at.angDeg + 90.0f, 2.0f * at.dr,
                          0.0f, element.anamorphic != 0, true, row.hit, row.entry);
}
