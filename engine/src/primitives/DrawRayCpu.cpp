#include <algorithm>
#include <cmath>

#include "engine/Maths.h"
#include "engine/PixelTarget.h"
#include "engine/RayDrawing.h"

// The line is walked one step at a time along its major axis; in each step at
// most three pixels across it are plotted with their box coverage of a band
// `width` wide, times a fall-off by distance from the anchor point. The walk
// along y is the walk along x with the two axes exchanged, so it is written
// once over (u, v) = (major, minor) coordinates.

namespace {

float Clamp01(float k) { return k < 0 ? 0.0f : (k > 1 ? 1.0f : k); }

// Level of a channel value at coverage level K, clamped before truncation.
int32_t Level(float v, float K, float top) {
  const float x = v * K;
  return x >= top ? static_cast<int32_t>(top) : static_cast<int32_t>(x);
}

// Floor of a value known to lie well inside the int32_t range (the walk skips
// steps whose band is far outside the clip rectangle): exact, without a call.
int32_t FloorOf(float v) {
  const int32_t i = static_cast<int32_t>(v);
  return i - (v < static_cast<float>(i) ? 1 : 0);
}

// AlongX: the major axis is x. Deep: 16-bit channels. Both are fixed for a
// ray, so each of the four walks is compiled on its own.
template <bool AlongX, bool Deep>
struct RayWalk {
  PixelTarget target;
  int32_t vLo, vHi;  // clip range of the minor coordinate, the end exclusive
  float r, g, b;     // channel values at the current step, after the fall-off

  // The step's major coordinate u is inside the clip range already.
  [[gnu::always_inline]] void Plot(int32_t u, int32_t v, float k) const {
    if (v < vLo || v >= vHi) return;
    const int32_t x = AlongX ? u : v, y = AlongX ? v : u;
    uint8_t* p = target.Red(x, y);
    if constexpr (!Deep) {
      const float K = std::clamp(k * 255.0f, 0.0f, 255.0f);
      const int32_t qr = Level(r, K, 255), qg = Level(g, K, 255), qb = Level(b, K, 255);
      if ((qr | qg | qb) == 0) return;  // screening 0 leaves an 8-bit channel unchanged
      target.Screen8(p, static_cast<uint8_t>(qr), static_cast<uint8_t>(qg),
                     static_cast<uint8_t>(qb));
    } else {
      const float K = std::clamp(k * 65535.0f, 0.0f, 65535.0f);
      PixelTarget::ScreenDeep(p, static_cast<uint16_t>(Level(r, K, 65535)),
                              static_cast<uint16_t>(Level(g, K, 65535)),
                              static_cast<uint16_t>(Level(b, K, 65535)));
    }
  }

  // The cross-section at one step: the band from vc - hw to vc + hw across
  // rows (or columns) of the minor axis. Floor keeps the rows right where the
  // band reaches negative coordinates; it equals truncation elsewhere.
  [[gnu::always_inline]] void CrossSection(int32_t u, float vc, float hw) const {
    const float top = vc - hw, bottom = vc + hw;
    const float farEdge = AlongX ? bottom + 1.0f : bottom;
    const float far = Clamp01(farEdge - static_cast<float>(FloorOf(farEdge)));
    const int32_t rC = FloorOf(vc);
    if (FloorOf(top) == rC) {
      Plot(u, rC, Clamp01(static_cast<float>(rC + 1) - top));
      Plot(u, rC + 1, far);
      return;
    }
    const int32_t rA = FloorOf(vc - 1.0f);
    const float nearK = AlongX ? static_cast<float>(FloorOf(vc + 1.0f)) - 1.0f - top
                               : static_cast<float>(rC) - top;
    Plot(u, rA, Clamp01(nearK));
    if (FloorOf(bottom) == rC) {
      Plot(u, rA + 1, far);
    } else {
      Plot(u, rA + 1, 1.0f);
      Plot(u, rA + 2, far);
    }
  }
};

// The steps of one ray along its major axis u, the ends already ordered so
// that u0 <= u1 and (u, v) = (major, minor) coordinates.
struct RaySteps {
  float u0, v0, m;           // start, slope
  int32_t first, last;       // columns (or rows) to walk, inside the clip range
  double au, av;             // anchor
  float L, invL, hw;
  bool longRay;
};

template <bool AlongX, bool Deep>
void WalkRay(const Ray& ray, const PixelTarget& target, const RaySteps& w) {
  RayWalk<AlongX, Deep> walk{target, AlongX ? target.clipTop : target.clipLeft,
                             AlongX ? target.clipBottom : target.clipRight, 0, 0, 0};
  const float startU = std::floor(w.u0);
  const float vLo = static_cast<float>(walk.vLo) - 3.0f, vHi = static_cast<float>(walk.vHi) + 3.0f;
  for (int32_t u = w.first; u <= w.last; ++u) {
    const float vc = w.v0 + (static_cast<float>(u) - startU) * w.m;
    // Nothing of the cross-section can land inside the clip rectangle.
    if (!(vc > vLo && vc < vHi)) continue;
    const double du = w.au - u, dv = w.av - static_cast<int32_t>(vc);
    float d;
    if (w.longRay)
      d = std::sqrt(static_cast<float>(du * du + dv * dv));
    else
      d = static_cast<float>(FastHypot(DoubleToShort(dv), DoubleToShort(du)));
    const float f = (w.L - d) * w.invL;
    walk.r = std::max(0.0f, f * ray.r);
    walk.g = std::max(0.0f, f * ray.g);
    walk.b = std::max(0.0f, f * ray.b);
    walk.CrossSection(u, vc, w.hw);
  }
}

}  // namespace

void DrawRayCpu(FrameContext& context, const Ray& ray) {
  if (RayDrawsNothing(ray)) return;
  const PixelTarget t = PixelTarget::From(context);

  // Ends moved to pixel centres.
  float X0 = ray.x0 + 0.5f, Y0 = ray.y0 + 0.5f, X1 = ray.x1 + 0.5f, Y1 = ray.y1 + 0.5f;
  RaySteps w;
  w.hw = ray.width * 0.5f;

  // Anchor and length from the unordered ends.
  double ax = std::trunc(X0), ay = std::trunc(Y0);
  const double da = std::trunc(std::fabs(X1 - X0)), db = std::trunc(std::fabs(Y1 - Y0));
  float L = std::sqrt(static_cast<float>(da * da + db * db));
  w.longRay = L > 16000;
  if (L == 0) L = 0.1f;
  if (ray.kind == RayKind::kCentred) {
    ax = std::trunc((X0 + X1) * 0.5f);
    ay = std::trunc((Y0 + Y1) * 0.5f);
    L *= 0.5f;
  }
  w.L = L;
  w.invL = 1.0f / L;

  const bool alongX = std::fabs(X1 - X0) > std::fabs(Y1 - Y0);
  if (!alongX) std::swap(X0, Y0), std::swap(X1, Y1), std::swap(ax, ay);
  // Now (X, Y) are (major, minor) coordinates; order the ends along the major axis.
  if (X0 > X1) std::swap(X0, X1), std::swap(Y0, Y1);
  w.m = (X1 != X0) ? (Y1 - Y0) / (X1 - X0) : 0.0f;
  w.u0 = X0, w.v0 = Y0, w.au = ax, w.av = ay;

  const int32_t uLo = alongX ? t.clipLeft : t.clipTop;
  const int32_t uHi = alongX ? t.clipRight : t.clipBottom;  // exclusive
  const float first = std::max(std::floor(X0), static_cast<float>(uLo));
  const float last = std::min(std::floor(X1), static_cast<float>(uHi - 1));
  if (first > last) return;
  w.first = static_cast<int32_t>(first), w.last = static_cast<int32_t>(last);

  if (alongX)
    t.deep ? WalkRay<true, true>(ray, t, w) : WalkRay<true, false>(ray, t, w);
  else
    t.deep ? WalkRay<false, true>(ray, t, w) : WalkRay<false, false>(ray, t, w);
}
