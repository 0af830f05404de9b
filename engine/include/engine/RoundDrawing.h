// Drawing of the round elements from their radial profile: discs (round or
// twice as wide), ellipses (even or faded) and the warped caustic mesh. Each
// primitive is a dispatcher over two halves: it draws on the GPU (a textured
// fan or quad grid over the profile's atlas row, ElementRow) when the bridge's
// GPU flag is on and on the CPU (screen-combining the profile into the frame
// context's pixels) when its CPU flag is on. They return false when a GL step
// failed or work memory was not available.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/Maths.h"
#include "engine/ProfileUpload.h"
#include "records/BridgeTypes.h"

// A disc's centre and radius in pixels.
struct DiscPlace {
  float x, y;
  float radius;
};
bool DrawDisc(FrameContext& context, const DiscPlace& disc, const ElementRow& row);
// Twice as wide as high.
bool DrawDiscWide(FrameContext& context, const DiscPlace& disc, const ElementRow& row);

// An ellipse: centre and radius in pixels, the second axis flatten times the
// first, turned by angle degrees (57.2 to the radian); anamorphic doubles its
// width.
struct EllipseShape {
  float x, y;
  float radius;
  float flatten;
  float angle;
  bool anamorphic;
};
// A fade across the ellipse's second axis: past `start` (a fraction of the
// way across) the brightness falls by `strength` times the rest of the way;
// reversed runs it from the other side.
struct EllipseFade {
  float strength;  // |fade|
  bool reversed;   // fade < 0
  float start;     // fraction before the fade begins
  static EllipseFade Of(float fade, float fadeStart);
};
// Without a fade, even brightness.
bool DrawEllipse(FrameContext& context, const EllipseShape& ellipse, const ElementRow& row,
                 std::optional<EllipseFade> fade = std::nullopt);

// The caustic's warped mesh: centre and size in pixels, the warp along and
// across it, its angle in degrees (57.2 to the radian), the shade's depth and
// the taper. The gains colour the GPU mesh only.
struct CausticMesh {
  float x, y;
  float size;
  float warpU, warpV;
  float angle;
  float shade;
  float taper;
  bool anamorphic;
};
bool DrawCausticMesh(FrameContext& context, const CausticMesh& mesh, const ElementRow& row);

// The caustic's warp and shade curves over k = -495..499, and their angle
// t = (1 + 0.004 k) x 0.5 x 3.141592.
float CausticCurveAngle(float k);
float CausticCurve1(float k, float amount);
float CausticCurve2(float k, float amount);
float CausticCurve3(float k, float amount);
float CausticCurve4(float k, float amount);

// FastHypot for components beyond the 16-bit range: the same table and
// rounding, so equal results wherever FastHypot is defined. The quotient
// (mn * 256) / mx is taken in double precision, which is exact here: for
// integers below 2^31 a non-integral quotient lies at least 1/mx from the next
// integer, far more than the division's rounding error.
inline int32_t FastHypot32(int32_t a, int32_t b) {
  const int64_t x = a < 0 ? -int64_t{a} : a;
  const int64_t y = b < 0 ? -int64_t{b} : b;
  const int64_t mx = x > y ? x : y;
  const int64_t mn = x > y ? y : x;
  if (mx == 0) return 0;
  const int32_t k = static_cast<int32_t>(static_cast<double>(mn * 256) / static_cast<double>(mx));
  const int64_t r = (int64_t{HypotTable[k]} * mx) >> 14;
  return r > 2147483647 ? 2147483647 : static_cast<int32_t>(r);
}

// The three profile channels as the CPU drawing reads them: a sample at or
// beyond profileLength reads as black.
struct ProfileChannels {
  const uint8_t* r8;
  const uint8_t* g8;
  const uint8_t* b8;
  const uint16_t* r16;
  const uint16_t* g16;
  const uint16_t* b16;
  int32_t length;

  static ProfileChannels From(const FrameContext& c) {
    return {c.profileR, c.profileG, c.profileB, c.profile16R, c.profile16G, c.profile16B,
            c.profileLength};
  }
  bool Inside(int32_t i) const { return i >= 0 && i < length; }
};
