// SinglePoly (type 16): what its fields mean, and their defaults.
//   field     meaning                            default
//   angle     rotation, degrees                  15
//   softness  rim width, per cent of the radius  30
//   count     centre fade rate (50: none)        10
//   sides     corners                            5
//   paramA    not read                           200
//   paramB    not read                           1000
//   paramC    not read                           300
//   option    centre fade on                     off
//   colour1   colour                             255,200,150
//   colour2   not read                           255,255,255
//   Other defaults: brightness 0.5, scale 0.5, axisPosition -0.5.
#include <cmath>

#include "engine/PolygonDrawing.h"
#include "engine/Renderers.h"
#include "primitives/PolygonElementBasis.h"

// One rounded polygon. With option set, the centre fade darkens it near the
// frame centre (count below 50) or away from it (count above 50).
bool RenderSinglePoly(FrameContext& c, const FlareElement& e) {
  const PolygonElementCentre p = ElementCentre(c, e);
  const float W = static_cast<float>(c.width);
  const float H = static_cast<float>(c.height);
  const float radius = c.scale * e.scale * static_cast<float>(WidthPercent(c, 5));

  const float dx = W * 0.5f - p.x, dy = H * 0.5f - p.y;
  const float d = std::sqrt(dx * dx + dy * dy) / W;
  const float f = d <= 0.5f ? 2.0f * d : 1.0f;
  const float m = static_cast<float>(e.count - 50) * 0.02f;
  const float k = m < 0.0f ? (1.0f - std::fabs(m)) + std::fabs(m) * f : (1.0f - m) + m * (1.0f - f);
  float b = c.brightness * e.brightness;
  if (e.option) b *= k;

  const ElementColour colour{
      ChannelByte(static_cast<float>(e.colour1.red) * b * (e.brightness * c.gainR)),
      ChannelByte(static_cast<float>(e.colour1.green) * b * (e.brightness * c.gainG)),
      ChannelByte(static_cast<float>(e.colour1.blue) * b * (e.brightness * c.gainB)), 255};
  return DrawRoundedPolygon(c, {p.x, p.y, radius, e.angle, e.sides, colour, e.anamorphic != 0},
                            e.softness);
}
