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

int16_t ToShort(double v) { return static_cast<int16_t>(std::clamp(v, -32767.0, 32767.0)); }

struct RayWalk {
  PixelTarget target;
  bool alongX;
  int32_t vLo, vHi;  // clip range of the minor coordinate, the end exclusive
  float r, g, b;     // channel values at the current step, after the fall-off

  // The step's major coordinate u is inside the clip range already.
  [[gnu::always_inline]] void Plot(int32_t u, int32_t v, float k) const {
    if (v < vLo || v >= vHi) return;
    const int32_t x = alongX ? u : v, y = alongX ? v : u;
    uint8_t* p = target.Red(x, y);
    if (!target.deep) {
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
  void CrossSection(int32_t u, float vc, float hw) const {
    const float top = vc - hw, bottom = vc + hw;
    const float farEdge = alongX ? bottom + 1.0f : bottom;
    const float far = Clamp01(farEdge - static_cast<float>(FloorOf(farEdge)));
    const int32_t rC = FloorOf(vc);
    if (FloorOf(top) == rC) {
      Plot(u, rC, Clamp01(static_cast<float>(rC + 1) - top));
      Plot(u, rC + 1, far);
      return;
    }
    const int32_t rA = FloorOf(vc - 1.0f);
    const float nearK = alongX ? static_cast<float>(FloorOf(vc + 1.0f)) - 1.0f - top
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

}  // namespace

void RasteriseRay(const Ray& ray, FrameContext& context) {
  if (RayDrawsNothing(ray)) return;
  RayWalk walk{PixelTarget::From(context), false, 0, 0, 0, 0, 0};
  const PixelTarget& t = walk.target;

  // Ends moved to pixel centres.
  float X0 = ray.x0 + 0.5f, Y0 = ray.y0 + 0.5f, X1 = ray.x1 + 0.5f, Y1 = ray.y1 + 0.5f;
  const float hw = ray.width * 0.5f;

  // Anchor and length from the unordered ends.
  double ax = std::trunc(X0), ay = std::trunc(Y0);
  const double da = std::trunc(std::fabs(X1 - X0)), db = std::trunc(std::fabs(Y1 - Y0));
  float L = std::sqrt(static_cast<float>(da * da + db * db));
  const bool longRay = L > 16000;
  if (L == 0) L = 0.1f;
  if (ray.kind == kRayCentred) {
    ax = std::trunc((X0 + X1) * 0.5f);
    ay = std::trunc((Y0 + Y1) * 0.5f);
    L *= 0.5f;
  }
  const float invL = 1.0f / L;

  walk.alongX = std::fabs(X1 - X0) > std::fabs(Y1 - Y0);
  if (!walk.alongX) std::swap(X0, Y0), std::swap(X1, Y1), std::swap(ax, ay);
  // Now (X, Y) are (major, minor) coordinates; order the ends along the major axis.
  if (X0 > X1) std::swap(X0, X1), std::swap(Y0, Y1);
  const float m = (X1 != X0) ? (Y1 - Y0) / (X1 - X0) : 0.0f;

  const int32_t uLo = walk.alongX ? t.clipLeft : t.clipTop;
  const int32_t uHi = walk.alongX ? t.clipRight : t.clipBottom;  // exclusive
  const int32_t vLo = walk.vLo = walk.alongX ? t.clipTop : t.clipLeft;
  const int32_t vHi = walk.vHi = walk.alongX ? t.clipBottom : t.clipRight;
  const float startU = std::floor(X0);
  const float first = std::max(startU, static_cast<float>(uLo));
  const float last = std::min(std::floor(X1), static_cast<float>(uHi - 1));
  if (first > last) return;

  for (int32_t u = static_cast<int32_t>(first), end = static_cast<int32_t>(last); u <= end; ++u) {
    const float vc = Y0 + (static_cast<float>(u) - startU) * m;
    // Nothing of the cross-section can land inside the clip rectangle.
    if (!(vc > static_cast<float>(vLo) - 3.0f && vc < static_cast<float>(vHi) + 3.0f)) continue;
    const double du = ax - u, dv = ay - static_cast<int32_t>(vc);
    float d;
    if (longRay)
      d = std::sqrt(static_cast<float>(du * du + dv * dv));
    else
      d = static_cast<float>(FastHypot(ToShort(dv), ToShort(du)));
    const float f = (L - d) * invL;
    walk.r = std::max(0.0f, f * ray.r);
    walk.g = std::max(0.0f, f * ray.g);
    walk.b = std::max(0.0f, f * ray.b);
    walk.CrossSection(u, vc, hw);
  }
}
