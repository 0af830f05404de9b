/*
 * Turns a disc element's parameters into pixel widths and colour levels, then writes them as a
 * profile of ramps. BuildDiscProfile takes all its measures from DiscShapeOf and returns the
 * radius the profile covers.
 */
#include "engine/RadialProfile.h"
#include "engine/RoundProfiles.h"

DiscShape DiscShapeOf(const FrameContext& c, const FlareElement& e) {
  DiscShape d;
  const float w = static_cast<float>(c.width);
  d.size = 0.5f * c.scale * e.scale * w;
  // The three params are thousandths of the size: size 960 with paramA 250 gives a rise of 240.
  d.rise = d.size * static_cast<float>(e.paramA) * 0.001f;
  d.flat = d.size * static_cast<float>(e.paramB) * 0.001f;
  d.fall = d.size * static_cast<float>(e.paramC) * 0.001f;
  d.offset = d.size * static_cast<float>(e.count - 1) * 0.01f;
  d.total = d.offset + d.fall + d.flat + d.rise;
  // The factor is 1/512: softness 10 on a frame 1024 wide gives 20.
  d.blurWidth = w * e.softness * 0.001953125f;
  d.r = DoubleToShort(e.colour1.red * (e.brightness * c.gainR));
  d.g = DoubleToShort(e.colour1.green * (e.brightness * c.gainG));
  d.b = DoubleToShort(e.colour1.blue * (e.brightness * c.gainB));
  return d;
}

float BuildDiscProfile(FrameContext& c, const FlareElement& e) {
  const DiscShape d = DiscShapeOf(c, e);
  // A dark hole of (count - 1) per cent of the size, then the rise, the flat
  // part and the fall, curved as t^((angle + 180) / 90).
  ProfileRamps(c, {d.rise, d.flat, d.fall, d.offset, DoubleToShort(e.angle + 180.0f), 90},
               {d.r, d.g, d.b}, ProfileMode::kOverwrite);
  float total = d.total;
  if (e.option) {
    // Blurring spreads light past the outer edge, so both the blur extent and the returned radius
    // grow.
    total = total * 1.3f;
    const int16_t window = DoubleToShort(d.blurWidth);
    BlurProfile(c, window, total);
    BlurProfile(c, window, total);
  }
  return total;
}
