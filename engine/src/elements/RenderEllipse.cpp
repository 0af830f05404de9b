// Ellipse (type 18): what its fields mean, and their defaults.
//   field     meaning                                                     default
//   angle     curve of the ramps: exponent trunc(angle + 180)/90          -90
//   softness  blur width W x softness/512 (with option)                   5
//   count     dark centre of (count - 1) per cent of the size             3
//   sides     not read                                                    5
//   paramA    rise, per mille of the size                                 250
//   paramB    flat part, per mille of the size                            0
//   paramC    fall, per mille of the size                                 50
//   option    blurs the profile (radius x 1.3; twice more on a GPU miss)  off
//   colour1   colour                                                      127,191,255
//   colour2   not read                                                    255,255,255
//   Other defaults: brightness 0.25, scale 1, axisPosition -0.75.
//   Flattened and turned towards the frame centre, fading more the farther it lies from it.
#include "engine/ProfileMemo.h"
#include "engine/ProfileUpload.h"
#include "engine/RadialProfile.h"
#include "engine/Renderers.h"
#include "engine/RoundDrawing.h"
#include "engine/RoundProfiles.h"
#include "glbridge/glbridge.h"

bool RenderEllipse(FrameContext& context, const FlareElement& element) {
  if (context.profileLength <= 0) return true;  // no room for a profile
  const RoundPlacement at = PlaceRoundElement(context, element);
  // One and a half frame widths from the centre the ellipse is flattened to a
  // line: nothing to draw, and no cache row claimed for it.
  if (at.k == 0.0f) return true;
  const ElementRow row = LookUpElementRow(context, element, false);
  float radius = DiscShapeOf(context, element).total;
  if (!row.hit) {
    radius = RunProfileBuild([&] {
      float r = BuildDiscProfile(context, element);
      // A GPU miss blurs the smoothed ellipse twice more than the CPU does: the
      // two paths look different here by design.
      if (element.option && brgIsEnabled(BRG_GPU)) {
        r = r * 1.3f;
        const int16_t window = DoubleToShort(DiscShapeOf(context, element).blurWidth);
        BlurProfile(context, window, r);
        BlurProfile(context, window, r);
      }
      return r;
    });
  }
  return DrawEllipse(context,
                     {at.cx, at.cy, radius, at.k, at.angDeg + 90.0f, element.anamorphic != 0}, row,
                     EllipseFade::Of(2.0f * at.dr, 0.0f));
}
