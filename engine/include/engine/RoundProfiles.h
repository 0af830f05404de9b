// Profile builders of the round elements: each composes the element's radial
// profile in the frame context from the shapes of RadialProfile.h.
#pragma once

#include <cstdint>

#include "engine/Maths.h"
#include "records/FlareModel.h"
#include "records/BridgeTypes.h"

// GlowBall: the glow layers, their blurs, the optional ring and power curve.
// Returns the radius to draw.
float BuildGlowProfile(const FlareElement& element, FrameContext& context);

// Values of a Disc or Ellipse profile, from the element and the frame.
struct DiscShape {
  float size, rise, flat, fall, offset, total, blurWidth;
  int16_t r, g, b;
};
DiscShape DiscShapeOf(const FlareElement& element, const FrameContext& context);
// Disc and Ellipse: offset, rise, flat part and curved fall, blurred when the
// element's option is set. Returns the radius to draw (enlarged by the blur).
float BuildDiscProfile(const FlareElement& element, FrameContext& context);

// FadedRing: three rings of fixed hues, blurred. q grows with the distance
// from the frame centre.
void BuildFadedRingProfile(float size, float bR, float bG, float bB, float q, float s,
                           FrameContext& context);

// Elliptical Caustic: A is the mesh's profile, B the rotated ellipse's.
void BuildCausticProfileA(double cr, double cg, double cb, float dr, float s,
                          FrameContext& context);
void BuildCausticProfileB(double cr, double cg, double cb, float q, float size2, float s,
                          FrameContext& context);

// Where a round element sits: its centre on the flare axis, its overall scale,
// and its offset towards the frame centre (distance dr in half frame widths,
// direction angDeg in degrees of 57.2 per radian, flattening k = (3 - dr) / 3).
struct RoundPlacement {
  float cx, cy;
  float s;
  float dr, angDeg, k;
};
RoundPlacement PlaceRoundElement(const FlareElement& element, const FrameContext& context);
