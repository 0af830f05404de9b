// Profile builders of the round elements: each composes the element's radial
// profile in the frame context from the shapes of RadialProfile.h.
#pragma once

#include <cstdint>

#include "engine/Maths.h"
#include "records/FlareModel.h"
#include "records/BridgeTypes.h"

// GlowBall: the glow layers, their blurs, the optional ring and power curve.
// Returns the radius to draw.
float BuildGlowProfile(FrameContext& context, const FlareElement& element);

// Values of a Disc or Ellipse profile, from the element and the frame.
struct DiscShape {
  float size, rise, flat, fall, offset, total, blurWidth;
  int16_t r, g, b;
};
DiscShape DiscShapeOf(const FrameContext& context, const FlareElement& element);
// Disc and Ellipse: offset, rise, flat part and curved fall, blurred when the
// element's option is set. Returns the radius to draw (enlarged by the blur).
float BuildDiscProfile(FrameContext& context, const FlareElement& element);

// Brightness per channel: the element's brightness times the frame's gains.
struct ChannelBrightness {
  float r, g, b;
};
// FadedRing: three rings of fixed hues, blurred. q grows with the distance
// from the frame centre; s is the element's overall scale.
void BuildFadedRingProfile(FrameContext& context, float size, const ChannelBrightness& brightness,
                           float q, float s);

// A colour as fractions of full level per channel, brightness included.
struct ColourFractions {
  double r, g, b;
};
// Elliptical Caustic: A is the mesh's profile, B the rotated ellipse's. dr is
// the element's distance from the frame centre, s its overall scale.
void BuildCausticProfileA(FrameContext& context, const ColourFractions& colour, float dr, float s);
void BuildCausticProfileB(FrameContext& context, const ColourFractions& colour, float q,
                          float size2, float s);

// Where a round element sits: its centre on the flare axis, its overall scale,
// and its offset towards the frame centre (distance dr in half frame widths,
// direction angDeg in degrees of 57.2 per radian, flattening k = (3 - dr) / 3).
struct RoundPlacement {
  float cx, cy;
  float s;
  float dr, angDeg, k;
};
RoundPlacement PlaceRoundElement(const FrameContext& context, const FlareElement& element);
