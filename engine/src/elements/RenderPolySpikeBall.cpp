// PolySpikeBall (type 12): what its fields mean, and their defaults.
//   field     meaning                      default
//   angle     rotation, degrees (negated)  15
//   softness  not read                     50
//   count     spikes: 2 x count + 50       86
//   sides     not read                     5
//   paramA    seed of the spike angles     0
//   paramB    seed of the spike lengths    0
//   paramC    not read                     300
//   option    not read                     off
//   colour1   centre colour (x 0.2)        255,255,255
//   colour2   not read                     255,255,255
//   Other defaults: brightness 0.25, scale 0.75, axisPosition 1.
//   Scale sets the spike length; the spikes twinkle with the phase.
#include <algorithm>
#include <cmath>

#include "engine/Maths.h"
#include "engine/PolygonDrawing.h"
#include "engine/Renderers.h"
#include "engine/WorkBuffer.h"
#include "primitives/PolygonElementBasis.h"

// A fan of shaded triangles from the element centre to 2 count + 50 spike
// points that wind round it about n / 18 times; the spike lengths twinkle
// with the frame's phase. The length factor takes the triangle wave of a
// single-precision value: around 4000 the float rounding shapes the spikes.
bool RenderPolySpikeBall(FrameContext& c, const FlareElement& e) {
  const PolygonElementCentre p = ElementCentre(c, e);
  const ElementColour colour{
      ChannelByte(0.2f * static_cast<float>(e.colour1.red) * e.brightness * c.gainR),
      ChannelByte(0.2f * static_cast<float>(e.colour1.green) * e.brightness * c.gainG),
      ChannelByte(0.2f * static_cast<float>(e.colour1.blue) * e.brightness * c.gainB),
      e.colour1.alpha};
  const float S = c.scale * e.scale;
  const float unit = static_cast<float>(WidthPercent(c, 20)) * S;
  const int32_t n = std::max<int32_t>(static_cast<int16_t>(2 * e.count + 50), 2);
  const double a0 = e.angle * -kRadiansPerDegreeLong;

  const WorkBuffer points(2 * uint64_t(n) * sizeof(float));
  if (!points) return false;
  float* px = points.As<float>();
  float* py = px + n;

  const int32_t turns = std::max<int32_t>(1, n / 18);
  const float g = static_cast<float>(turns) * kFullTurnF / static_cast<float>(n);
  const double h = e.anamorphic ? 2.0 : 1.0;
  for (int32_t k = 0; k < n; ++k) {
    const double w = Noise(k + 765) + c.phase + 4345.0;
    const double v = TriangleWave(static_cast<float>((0.2 + 0.8 * AbsNoise(k + 100)) * w)) + 0.6;
    const double a = (k + 0.4 * Noise(e.paramA + k)) * g + a0;
    const double r = 0.3 + AbsNoise(e.paramB + k + 58);
    const double length = std::max(r * r * v * unit, 5.0);
    px[k] = static_cast<float>(p.x + h * length * std::sin(a));
    py[k] = static_cast<float>(p.y + length * std::cos(a));
  }

  ScanPolygon t;
  t.count = 3;
  for (int16_t i = 0; i < 3; ++i) {
    t.edgeFrom[i] = i;
    t.edgeTo[i] = static_cast<int16_t>(i == 2 ? 0 : i + 1);
  }
  t.vertices[0] = {p.x, p.y, colour.red, colour.green, colour.blue, colour.alpha};
  t.vertices[1] = {0.0f, 0.0f, 0, 0, 0, 0};
  t.vertices[2] = {0.0f, 0.0f, 0, 0, 0, 0};
  bool ok = true;
  for (int32_t i = 0; ok && i < n; ++i) {
    // The last triangle closes the fan from point 0 to point n - 1.
    const int32_t j1 = i + 1 < n ? i : 0;
    const int32_t j2 = i + 1 < n ? i + 1 : n - 1;
    t.vertices[1].x = px[j1];
    t.vertices[1].y = py[j1];
    t.vertices[2].x = px[j2];
    t.vertices[2].y = py[j2];
    PreparePolygon(t);
    ok = SubmitPolygon(c, t, PolygonFill::kShaded);
  }
  return ok;
}
