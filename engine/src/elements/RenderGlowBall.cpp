// GlowBall (type 0): what its fields mean, and their defaults.
//   field     meaning                                               default
//   angle     ring radius: W x S x 0.1 x max(|angle| x 0.04, 0.01)  20
//   softness  ring width, in steps of W/50 samples                  1
//   count     not read                                              20
//   sides     not read                                              5
//   paramA    not read                                              200
//   paramB    not read                                              1000
//   paramC    gamma: samples raised to paramC/300 (300: none)       500
//   option    draws the ring                                        off
//   colour1   core                                                  200,140,180
//   colour2   halo                                                  130,115,150
//   Other defaults: brightness 1, scale 1, axisPosition 1.
//   Brightness sets the ring's level only; the core follows the frame brightness.
#include "engine/ProfileMemo.h"
#include "engine/ProfileUpload.h"
#include "engine/Renderers.h"
#include "engine/RoundDrawing.h"
#include "engine/RoundProfiles.h"

bool RenderGlowBall(FrameContext& context, const FlareElement& element) {
  if (context.profileLength <= 0) return true;  // no room for a profile
  const RoundPlacement at = PlaceRoundElement(context, element);
  const ElementRow row = LookUpElementRow(context, element, false);
  // On a hit the GPU draws from the stored row; the radius only bounds the CPU box.
  const float radius =
      row.hit ? 0.0f : RunProfileBuild([&] { return BuildGlowProfile(context, element); });
  if (element.anamorphic) {
    return DrawDiscWide(context, {at.cx, at.cy, radius}, row);
  }
  return DrawDisc(context, {at.cx, at.cy, radius}, row);
}
