#include "engine/ProfileUpload.h"
#include "engine/Renderers.h"
#include "engine/RoundDrawing.h"
#include "engine/RoundProfiles.h"

bool RenderDisc(FlareElement& element, FrameContext& context) {
  if (context.profileLength <= 0) return true;  // no room for a profile
  const RoundPlacement at = PlaceRoundElement(element, context);
  const ElementRow row = LookUpElementRow(element, context, false);
  const float radius =
      row.hit ? DiscShapeOf(element, context).total : BuildDiscProfile(element, context);
  if (element.anamorphic) {
    return DrawDiscWide(at.cx, at.cy, radius, context, true, row.hit, row.entry);
  }
  return DrawDisc(at.cx, at.cy, radius, context, true, row.hit, row.entry);
}
