// StarCaustic (type 6): what its fields mean, and their defaults.
//   field     meaning          default
//   angle     not read         15
//   softness  not read         50
//   count     not read         20
//   sides     outline samples  32
//   paramA    not read         200
//   paramB    not read         1000
//   paramC    not read         300
//   option    not read         off
//   colour1   colour           20,130,100
//   colour2   not read         255,255,255
//   Other defaults: brightness 1, scale 1, axisPosition -0.4.
//   Points at the frame centre, dark at it.
#include <algorithm>
#include <cmath>

#include "engine/Maths.h"
#include "engine/PolygonDrawing.h"
#include "engine/Renderers.h"
#include "primitives/PolygonElementBasis.h"

// A spindle pointing at the frame centre: black at the centre, full strength
// from half a frame width away. The angle goes to degrees with 57.2 and back
// with pi / 180, which leaves the tip 0.17 percent of its angle off.
bool RenderStarCaustic(FrameContext& c, const FlareElement& e) {
  const PolygonElementCentre p = ElementCentre(c, e);
  const float W = static_cast<float>(c.width);
  const float dx = W * 0.5f - p.x;
  const float dy = static_cast<float>(c.height) * 0.5f - p.y;
  const float f = std::min(1.0f, 2.0f * std::sqrt(dx * dx + dy * dy) / W);
  const float rotation = kDegreesPerRadian572 * std::atan2(dy, dx) + 90.0f;
  const float radius = static_cast<float>(WidthPercent(c, 10)) * c.scale * e.scale;
  const ElementColour colour{
      ChannelByte(f * c.gainR * static_cast<float>(e.colour1.red) * e.brightness),
      ChannelByte(f * c.gainG * static_cast<float>(e.colour1.green) * e.brightness),
      ChannelByte(f * c.gainB * static_cast<float>(e.colour1.blue) * e.brightness), 255};
  return DrawStarCaustic(c, {p.x, p.y, radius, rotation, e.sides, colour, e.anamorphic != 0});
}
