// Disc (type 17): what its fields mean, and their defaults.
//   field     meaning                                             default
//   angle     curve of the ramps: exponent trunc(angle + 180)/90  90
//   softness  blur width W x softness/512 (with option)           5
//   count     dark centre of (count - 1) per cent of the size     1
//   sides     not read                                            5
//   paramA    rise, per mille of the size                         0
//   paramB    flat part, per mille of the size                    0
//   paramC    fall, per mille of the size                         500
//   option    blurs the profile (radius x 1.3)                    off
//   colour1   colour                                              255,194,128
//   colour2   not read                                            255,255,255
//   Other defaults: brightness 1.2, scale 1, axisPosition 1.
#include "engine/ProfileMemo.h"
#include "engine/ProfileUpload.h"
#include "engine/Renderers.h"
#include "engine/RoundDrawing.h"
#include "engine/RoundProfiles.h"

bool RenderDisc(FrameContext& context, const FlareElement& element) {
  if (context.profileLength <= 0) return true;  // no room for a profile
  const RoundPlacement at = PlaceRoundElement(context, element);
  const ElementRow row = LookUpElementRow(context, element, false);
  const float radius = row.hit
                           ? DiscShapeOf(context, element).total
                           : RunProfileBuild([&] { return BuildDiscProfile(context, element); });
  if (element.anamorphic) {
    return DrawDiscWide(context, {at.cx, at.cy, radius}, row);
  }
  return DrawDisc(context, {at.cx, at.cy, radius}, row);
}
