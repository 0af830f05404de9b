// Radial profile shapes: the colour of a round element as a function of the
// distance from its centre, sample i at radius i/4 pixel, in the frame
// context's profile arrays (8-bit or 16-bit views, chosen by context.bits).
#pragma once

#include <cstdint>

#include "records/BridgeTypes.h"

// How a shape meets what the profile holds.
enum class ProfileMode : uint8_t {
  kOverwrite = 0,  // the shape replaces the profile, which is cleared past it
  kScreen = 1,     // the shape is screened over the profile
};

// A shape's colour levels per channel, in 8-bit units (256 times more at 16
// bits).
struct ProfileLevels {
  int16_t r, g, b;
};

// Widths of the ramps profile in pixels, and the exponent
// numerator / denominator that curves its ramps.
struct RampShape {
  float rise, flat, fall, offset;
  int16_t exponentNumerator, exponentDenominator;
};

void BlurProfile(FrameContext& context, int16_t window, float extent);
void ProfileSoftDisc(FrameContext& context, float radius, ProfileLevels levels, ProfileMode mode);
void ProfileRampDisc(FrameContext& context, float radius, ProfileLevels levels, ProfileMode mode,
                     int16_t edge);
void ProfileRing(FrameContext& context, float radius, ProfileLevels levels, ProfileMode mode,
                 int16_t width);
void ProfileFilledDisc(FrameContext& context, float radius, ProfileLevels levels);
void ProfileGlow(FrameContext& context, float radius, ProfileLevels levels, ProfileMode mode);
void ProfileRamps(FrameContext& context, const RampShape& shape, ProfileLevels levels,
                  ProfileMode mode);
void ProfilePower(FrameContext& context, int16_t exponentNumerator, int16_t exponentDenominator);
