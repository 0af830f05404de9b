// Rays: thin straight streaks that fade along their length. The ray element
// renderers describe every streak as one Ray and hand it on through the ray
// entry (SubmitRay), which is DrawRay unless a test has put a capture in place.
// DrawRay draws on whichever path is on: textured GL quads (DrawRayGl) and/or
// an anti-aliased line screen-combined into the frame's pixels (DrawRayCpu).
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/BridgeTypes.h"

// How a ray's brightness runs along it.
enum class RayKind : int16_t {
  kFromStart = 1,  // brightest at the start, fading to the end
  kCentred = 2,    // brightest at the midpoint, fading to both ends
};

// Filled by a renderer on its stack. Note the field order: red comes before
// the width, green and blue after it.
struct Ray {
  float x0, y0;  // start, output pixels, y downwards
  float x1, y1;  // end
  float r;       // red intensity: 0 none, 1 full scale, larger saturates
  float width;   // nominal width in pixels (the renderers pass 1.8)
  float g, b;
  RayKind kind;  // any value but kCentred draws as kFromStart
};
static_assert(offsetof(Ray, r) == 16);
static_assert(offsetof(Ray, width) == 20);
static_assert(offsetof(Ray, g) == 24);
static_assert(offsetof(Ray, kind) == 32);
static_assert(sizeof(Ray) == 36);

constexpr float kRayWidth = 1.8f;

// False until the element's first ray has been drawn; while false, the next
// GPU ray binds the ray texture. Cleared by ResetRayTexture before each element.
extern uint8_t rayTextureBound;

// True for a ray that draws nothing on either path: ends that coincide, no
// positive colour, no width, or a coordinate or colour that is not finite.
bool RayDrawsNothing(const Ray& ray);

// Draws the ray on the GPU path and/or the CPU path, whichever is on; false
// only when the GPU path failed. Marks the ray texture as bound.
bool DrawRay(FrameContext& context, const Ray& ray);
// The GPU half: two textured quads into the current GL buffer; false without
// a GL context or on a GL error.
bool DrawRayGl(const FrameContext& context, const Ray& ray);
// The CPU half: a box-coverage line, at most three pixels across,
// screen-combined into the context's pixels inside its clip rectangle.
void DrawRayCpu(FrameContext& context, const Ray& ray);

// The ray entry the renderers draw through.
using RaySink = bool (*)(FrameContext& context, const Ray& ray);
// Puts a sink in place of DrawRay (null restores DrawRay); returns the previous one.
RaySink SetRaySink(RaySink sink);
bool SubmitRay(FrameContext& context, const Ray& ray);

// ---- groups of rays from one point ----
struct RayColour {
  float r, g, b;
};

// Where a group of rays starts, how long and how bright it is.
struct RayBundle {
  float x, y;         // origin, output pixels
  float lengthScale;  // ray length is trunc((bright + 10) * lengthScale), halved by some groups
  int16_t rays;       // number of rays (DrawRandomRays draws four times as many)
  float bright;
};

// One fan of RandomFan around angleDegrees, coloured by the context's tint.
bool DrawRandomRays(FrameContext& context, const RayBundle& bundle, float angleDegrees);

// One wedge of PhotonSpikeBall, starting at `turns` full turns.
struct RayRing {
  RayBundle bundle;
  float turns;
  RayColour colour;
};
bool DrawRayRing(FrameContext& context, const RayRing& ring);

// One fan of Aperture Reflection around angleDegrees, from starts on a short
// line across the fan, spread x reach / rays apart.
struct RayFan {
  RayBundle bundle;
  float angleDegrees;
  RayColour colour;
  float noise;  // jitter of each ray's direction and strength
  float spread;
  float reach;
};
bool DrawRayFan(FrameContext& context, const RayFan& fan);
