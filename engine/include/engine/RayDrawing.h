// Rays: thin straight streaks that fade along their length. The ray element
// renderers describe every streak as one Ray and hand it on through the ray
// entry (SubmitRay), which is DrawRay unless a test has put a capture in place.
// DrawRay draws on whichever path is on: textured GL quads (DrawRayGl) and/or
// an anti-aliased line screen-combined into the frame's pixels (RasteriseRay).
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/BridgeTypes.h"

// Filled by a renderer on its stack. Note the field order: red comes before
// the width, green and blue after it.
struct Ray {
  float x0, y0;  // start, output pixels, y downwards
  float x1, y1;  // end
  float r;       // red intensity: 0 none, 1 full scale, larger saturates
  float width;   // nominal width in pixels (the renderers pass 1.8)
  float g, b;
  int16_t kind;  // 2: centred, brightest at the midpoint; else brightest at the start
};
static_assert(offsetof(Ray, r) == 16);
static_assert(offsetof(Ray, width) == 20);
static_assert(offsetof(Ray, g) == 24);
static_assert(offsetof(Ray, kind) == 32);
static_assert(sizeof(Ray) == 36);

constexpr int16_t kRayFromStart = 1;
constexpr int16_t kRayCentred = 2;
constexpr float kRayWidth = 1.8f;

// False until the element's first ray has been drawn; while false, the next
// GPU ray binds the ray texture. Cleared by ResetRayTexture before each element.
extern uint8_t rayTextureBound;

// True for a ray that draws nothing on either path: ends that coincide, no
// positive colour, no width, or a coordinate or colour that is not finite.
bool RayDrawsNothing(const Ray& ray);

// Draws the ray on the GPU path and/or the CPU path, whichever is on; false
// only when the GPU path failed. Marks the ray texture as bound.
bool DrawRay(const Ray& ray, FrameContext& context);
// Two textured quads into the current GL buffer; false without a GL context
// or on a GL error.
bool DrawRayGl(const Ray& ray, FrameContext& context);
// Box-coverage line, at most three pixels across, screen-combined into the
// context's pixels inside its clip rectangle.
void RasteriseRay(const Ray& ray, FrameContext& context);

// The ray entry the renderers draw through.
using RaySink = bool (*)(const Ray& ray, FrameContext& context);
// Puts a sink in place of DrawRay (null restores DrawRay); returns the previous one.
RaySink SetRaySink(RaySink sink);
bool SubmitRay(const Ray& ray, FrameContext& context);

// One fan of RandomFan, coloured by the context's tint.
bool DrawRandomRays(FrameContext& context, float lengthScale, int16_t n, float bright, float x,
                    float y, float angleDegrees);
// One wedge of PhotonSpikeBall.
bool DrawRayRing(float lengthScale, int16_t n, float bright, float x, float y, float turns,
                 FrameContext& context, float r, float g, float b);
// One fan of n rays from around (x, y), for Aperture Reflection.
bool DrawRayFan(float lengthScale, int16_t n, float bright, float x, float y, float angleDegrees,
                FrameContext& context, float r, float g, float b, float noise, float spreadA,
                float spreadB);
