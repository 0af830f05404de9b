// EllipticalCaustic (type 5): what its fields mean, and their defaults.
//   field     meaning                                                            default
//   angle     not read                                                           15
//   softness  not read                                                           50
//   count     not read (the GPU cache keys carry the part number, 1 or 2)       20
//   sides     not read                                                           5
//   paramA    not read                                                           200
//   paramB    not read                                                           1000
//   paramC    not read                                                           300
//   option    not read                                                           off
//   colour1   colour of both parts                                               255,255,255
//   colour2   not read                                                           255,255,255
//   Other defaults: brightness 1, scale 1, axisPosition -0.8.
#include "engine/ProfileMemo.h"
#include "engine/ProfileUpload.h"
#include "engine/Renderers.h"
#include "engine/RoundDrawing.h"
#include "engine/RoundProfiles.h"

bool RenderEllipticalCaustic(FrameContext& context, const FlareElement& element) {
  if (context.profileLength <= 0) return true;  // no room for a profile
  // The cache keys of the caustic's two rows: the element with count 1 for
  // the mesh and 2 for the ellipse.
  FlareElement key = element;
  const RoundPlacement at = PlaceRoundElement(context, element);
  const bool anamorphic = element.anamorphic != 0;
  const float w = static_cast<float>(context.width);
  // Colour levels as fractions; the gains tint only the GPU mesh.
  const double cr = element.colour1.red * element.brightness * (1.0 / 255);
  const double cg = element.colour1.green * element.brightness * (1.0 / 255);
  const double cb = element.colour1.blue * element.brightness * (1.0 / 255);

  // The warped mesh.
  key.count = 1;
  ElementRow row = LookUpElementRow(context, key, false);
  if (!row.hit) {
    RunProfileBuild([&] {
      BuildCausticProfileA(context, {cr, cg, cb}, at.dr, at.s);
      return 0.0f;
    });
  }
  const float size = w * (at.dr + 1.0f) * 0.025f * at.s;
  const CausticMesh mesh{.x = at.cx,
                         .y = at.cy,
                         .size = size,
                         .warpU = 1.5f * at.dr,
                         .warpV = 0.55f * at.dr,
                         .angle = 90.0f - at.angDeg,
                         .shade = 0.7f * at.dr,
                         .taper = at.dr,
                         .anamorphic = anamorphic};
  if (!DrawCausticMesh(context, mesh, row)) return false;

  // The rotated ellipse, unless flattened to a line.
  if (at.k == 0.0f) return true;
  const float q = (at.dr + 1.0f) * 0.5f;
  const float size2 = w * 0.125f * at.s;
  key.count = 2;
  row = LookUpElementRow(context, key, false);
  if (!row.hit) {
    RunProfileBuild([&] {
      BuildCausticProfileB(context, {cr, cg, cb}, q, size2, at.s);
      return 0.0f;
    });
  }
  return DrawEllipse(context, {at.cx, at.cy, size2, at.k, at.angDeg + 90.0f, anamorphic}, row);
}
