// FadedRing (type 9): what its fields mean, and their defaults.
//   field     meaning   default
//   angle     not read  15
//   softness  not read  50
//   count     not read  20
//   sides     not read  5
//   paramA    not read  200
//   paramB    not read  1000
//   paramC    not read  300
//   option    not read  off
//   colour1   not read  255,255,255
//   colour2   not read  255,255,255
//   Other defaults: brightness 1, scale 1, axisPosition -0.6.
//   Fixed hues: red outside, yellow in the middle, blue inside.
#include "engine/ProfileMemo.h"
#include "engine/ProfileUpload.h"
#include "engine/Renderers.h"
#include "engine/RoundDrawing.h"
#include "engine/RoundProfiles.h"

bool RenderFadedRing(FrameContext& context, const FlareElement& element) {
  if (context.profileLength <= 0) return true;  // no room for a profile
  const RoundPlacement at = PlaceRoundElement(context, element);
  if (at.k == 0.0f) return true;  // flattened to a line: nothing to draw
  const float size = static_cast<float>(context.width) * 0.25f * at.s;
  const ElementRow row = LookUpElementRow(context, element, false);
  if (!row.hit) {
    const float q = (at.dr + 1.0f) * 0.5f;
    RunProfileBuild([&] {
      BuildFadedRingProfile(context, size,
                            {element.brightness * context.gainR, element.brightness * context.gainG,
                             element.brightness * context.gainB},
                            q, at.s);
      return 0.0f;
    });
  }
  return DrawEllipse(context,
                     {at.cx, at.cy, size, at.k, at.angDeg + 90.0f, element.anamorphic != 0}, row,
                     EllipseFade::Of(2.0f * at.dr, 0.0f));
}
