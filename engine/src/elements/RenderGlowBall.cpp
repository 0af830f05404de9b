#include "engine/ProfileUpload.h"
#include "engine/Renderers.h"
#include "engine/RoundDrawing.h"
#include "engine/RoundProfiles.h"

bool RenderGlowBall(FlareElement& element, FrameContext& context) {
  if (context.profileLength <= 0) return true;  // no room for a profile
  const RoundPlacement at = PlaceRoundElement(element, context);
  const ElementRow row = LookUpElementRow(element, context, false);
  // On a hit the GPU draws from the stored row; the radius only bounds the CPU box.
  const float radius = row.hit ? 0.0f : BuildGlowProfile(element, context);
  if (element.anamorphic) {
    return DrawDiscWide(at.cx, at.cy, radius, context, true, row.hit, row.entry);
  }
  return DrawDisc(at.cx, at.cy, radius, context, true, row.hit, row.entry);
}
