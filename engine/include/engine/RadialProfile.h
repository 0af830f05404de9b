// Radial profile shapes: the colour of a round element as a function of the
// distance from its centre, sample i at radius i/4 pixel, in the frame
// context's profile arrays (8-bit or 16-bit views, chosen by context.bits).
// Mode 0 overwrites, any other value screens over what is there.
#pragma once

#include <cstdint>

#include "records/BridgeTypes.h"

void BlurProfile(int16_t window, float extent, FrameContext& context);
void ProfileSoftDisc(float radius, int16_t r, int16_t g, int16_t b, uint8_t mode,
                     FrameContext& context);
void ProfileRampDisc(float radius, int16_t r, int16_t g, int16_t b, uint8_t mode, int16_t edge,
                     FrameContext& context);
void ProfileRing(float radius, int16_t r, int16_t g, int16_t b, uint8_t mode, int16_t width,
                 FrameContext& context);
void ProfileFilledDisc(float radius, int16_t r, int16_t g, int16_t b, FrameContext& context);
void ProfileGlow(float radius, int16_t r, int16_t g, int16_t b, uint8_t mode,
                 FrameContext& context);
void ProfileRamps(float rise, float flat, float fall, float offset, int16_t r, int16_t g,
                  int16_t b, uint8_t mode, FrameContext& context, int16_t exponentNumerator,
                  int16_t exponentDenominator);
void ProfilePower(int16_t exponentNumerator, int16_t exponentDenominator, FrameContext& context);
