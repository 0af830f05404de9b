#include <algorithm>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Maths.h"
#include "engine/PixelTarget.h"
#include "engine/RayDrawing.h"

// The line is walked one step at a time along its major axis; in each step at
// most three pixels across it are plotted with their box coverage of a band
// `width` wide, times a fall-off by distance from the anchor point. The walk
// along y is the walk along x with the two axes exchanged, so it is written
// once over (u, v) = (major, minor) coordinates.
//
// A step costs little when its work has no branches the data decides: the
// rows and coverages of the cross-section are chosen by selects, the three
// plots of a step are clipped together, the table index of the distance comes
// from a double division (exact for these operands, and pipelined), and the
// levels of the three channels are made in one SSE2 register.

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

int32_t ClampToShort(int64_t v) {
  return static_cast<int32_t>(v < -32768 ? -32768 : (v > 32767 ? 32767 : v));
}

// FastHypot(a, b) for a, b in the int16_t range. The table index
// (mn * 256) / mx is taken in double precision, which is exact here (see
// FastHypot32); mx = 0 divides by 1 instead and gives 0 like FastHypot.
int32_t StepHypot(int32_t a, int32_t b) {
  const int32_t x = a < 0 ? -a : a, y = b < 0 ? -b : b;
  const int32_t mx = x > y ? x : y, mn = x > y ? y : x;
  const int32_t k = static_cast<int32_t>(static_cast<double>(mn * 256) /
                                         static_cast<double>(mx | (mx == 0)));
  return (int32_t{HypotTable[k]} * mx) >> 14;
}

// One step's cross-section: two or three rows (or columns) of the minor axis
// from row0, with their coverages; k2 belongs to row0 + 2 and is drawn only
// when `third` is set.
struct Section {
  int32_t row0;
  float k0, k1, k2;
  bool third;
};

// The band from vc - hw to vc + hw across the minor axis. Floor keeps the rows
// right where the band reaches negative coordinates; it equals truncation
// elsewhere. AlongX puts the far edge's coverage one pixel lower.
template <bool AlongX>
[[gnu::always_inline]] inline Section CrossSection(float vc, float hw) {
  const float top = vc - hw, bottom = vc + hw;
  const float farEdge = AlongX ? bottom + 1.0f : bottom;
  const float far = Clamp01(farEdge - static_cast<float>(FloorOf(farEdge)));
  const int32_t rC = FloorOf(vc);
  const int32_t rA = FloorOf(vc - 1.0f);
  const bool two = FloorOf(top) == rC;  // the band starts in row rC
  const float nearK = AlongX ? static_cast<float>(FloorOf(vc + 1.0f)) - 1.0f - top
                             : static_cast<float>(rC) - top;
  const bool endsInC = FloorOf(bottom) == rC;
  Section s;
  s.row0 = two ? rC : rA;
  s.k0 = Clamp01(two ? static_cast<float>(rC + 1) - top : nearK);
  s.k1 = (two || endsInC) ? far : 1.0f;
  s.k2 = far;
  s.third = !two && !endsInC;
  return s;
}

// The channel values at one step, after the fall-off, each >= 0.
struct StepColour {
  float r, g, b;
};

// 8-bit pixels at any pixel size, screen-combined through the screen table.
// A level of 0 leaves an 8-bit channel as it is, so a plot may be made with
// coverage 0 in place of no plot.
struct Pixels8 {
  const uint8_t* screenTable;

  // True when no plot of the step can change a channel: every level is the
  // truncation of v * K with K <= 255, and v * K <= v * 255 < 1.
  static bool Invisible(const StepColour& c) {
    return std::max(c.r, std::max(c.g, c.b)) * 255.0f < 1.0f;
  }

  [[gnu::always_inline]] void Plot(uint8_t* p, const StepColour& c, float k) const {
    const float K = std::clamp(k * 255.0f, 0.0f, 255.0f);
#if defined(__SSE2__)
    // Levels min(v * K, 255) truncated, packed into the bytes of one word.
    const __m128 v = _mm_set_ps(0.0f, c.b, c.g, c.r);
    const __m128i q32 =
        _mm_cvttps_epi32(_mm_min_ps(_mm_mul_ps(v, _mm_set1_ps(K)), _mm_set1_ps(255.0f)));
    const __m128i q16 = _mm_packs_epi32(q32, q32);
    const uint32_t q = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_packus_epi16(q16, q16)));
    const uint32_t qr = q & 255, qg = (q >> 8) & 255, qb = (q >> 16) & 255;
#else
    const uint32_t qr = static_cast<uint32_t>(Level(c.r, K, 255));
    const uint32_t qg = static_cast<uint32_t>(Level(c.g, K, 255));
    const uint32_t qb = static_cast<uint32_t>(Level(c.b, K, 255));
#endif
    p[0] = screenTable[p[0] * 256u + qr];
    p[1] = screenTable[p[1] * 256u + qg];
    p[2] = screenTable[p[2] * 256u + qb];
  }
  // Plot at row0 + 2 when `draw`, else leave it: the 8-bit plot with
  // coverage 0 does that without a branch.
  [[gnu::always_inline]] void PlotIf(uint8_t* p, const StepColour& c, float k, bool draw) const {
    Plot(p, c, draw ? k : 0.0f);
  }
};

// 16-bit pixels of any size (6 bytes on motion-blur tiles): every plot
// changes the pixel, even at level 0 (Screen16(a, 0) = a + 1 below 65535).
struct PixelsDeep {
  static bool Invisible(const StepColour&) { return false; }

  [[gnu::always_inline]] static void Plot(uint8_t* p, const StepColour& c, float k) {
    const float K = std::clamp(k * 65535.0f, 0.0f, 65535.0f);
    PixelTarget::ScreenDeep(p, static_cast<uint16_t>(Level(c.r, K, 65535)),
                            static_cast<uint16_t>(Level(c.g, K, 65535)),
                            static_cast<uint16_t>(Level(c.b, K, 65535)));
  }
  [[gnu::always_inline]] static void PlotIf(uint8_t* p, const StepColour& c, float k, bool draw) {
    if (draw) Plot(p, c, k);
  }
};

#if defined(__SSE2__)
// 16-bit pixels of 8 bytes, alpha first: the whole pixel is loaded, screened
// in 16-bit lanes as 65535 - (((65535 - a) * (65535 - b)) >> 16), which is
// ~mulhi(~a, ~b), and stored with alpha (and, for a skipped plot, every
// channel) kept from the load.
struct PixelsDeepWide {
  static bool Invisible(const StepColour&) { return false; }

  [[gnu::always_inline]] static void Screen(uint8_t* p, const StepColour& c, float k,
                                            __m128i keep) {
    const float K = std::clamp(k * 65535.0f, 0.0f, 65535.0f);
    const __m128 v = _mm_set_ps(c.b, c.g, c.r, 0.0f);  // lanes: alpha, red, green, blue
    const __m128i q32 =
        _mm_cvttps_epi32(_mm_min_ps(_mm_mul_ps(v, _mm_set1_ps(K)), _mm_set1_ps(65535.0f)));
    // Levels to 16 bits through the signed pack, and inverted: q - 32768
    // packs exactly, and xor 0x7FFF turns it into 65535 - q.
    const __m128i bias = _mm_set1_epi32(32768);
    const __m128i packed = _mm_packs_epi32(_mm_sub_epi32(q32, bias), _mm_sub_epi32(q32, bias));
    const __m128i notQ = _mm_xor_si128(packed, _mm_set1_epi16(0x7FFF));
    uint8_t* pixel = p - 2;
    const __m128i old = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixel));
    const __m128i ones = _mm_set1_epi32(-1);
    const __m128i screened = _mm_xor_si128(_mm_mulhi_epu16(_mm_xor_si128(old, ones), notQ), ones);
    const __m128i out = _mm_or_si128(_mm_and_si128(keep, old), _mm_andnot_si128(keep, screened));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(pixel), out);
  }
  [[gnu::always_inline]] static void Plot(uint8_t* p, const StepColour& c, float k) {
    Screen(p, c, k, _mm_set_epi16(0, 0, 0, 0, 0, 0, 0, -1));
  }
  [[gnu::always_inline]] static void PlotIf(uint8_t* p, const StepColour& c, float k, bool draw) {
    const __m128i all = _mm_set1_epi16(-1), alpha = _mm_set_epi16(0, 0, 0, 0, 0, 0, 0, -1);
    Screen(p, c, k, draw ? alpha : all);
  }
};
#endif

// The steps of one ray along its major axis u, the ends already ordered so
// that u0 <= u1 and (u, v) = (major, minor) coordinates.
struct RaySteps {
  float u0, v0, m;           // start, slope
  int32_t first, last;       // columns (or rows) to walk, inside the clip range
  double au, av;             // anchor
  float L, invL, hw;
  bool longRay;
};

// Steps between the row a step along y draws and the row it fetches.
constexpr int32_t kAhead = 12;

// The red channel of the pixel at (u, v) is origin + u * uStride + v * vStride,
// for (u, v) inside the clip rectangle.
template <bool AlongX, class Pixels>
void WalkRay(const Ray& ray, const PixelTarget& t, const RaySteps& w, const Pixels& pixels) {
  const int32_t vLo = AlongX ? t.clipTop : t.clipLeft;
  const int32_t vHi = AlongX ? t.clipBottom : t.clipRight;  // exclusive
  const int32_t uLo = AlongX ? t.clipLeft : t.clipTop;
  const intptr_t uStride = AlongX ? t.bytesPerPixel : t.rowBytes;
  const intptr_t vStride = AlongX ? t.rowBytes : t.bytesPerPixel;
  uint8_t* const origin = t.pixels + t.redOffset;
  const auto at = [&](int32_t u, int32_t v) {
    return origin + static_cast<intptr_t>(u - uLo) * uStride + static_cast<intptr_t>(v - vLo) * vStride;
  };

  // The anchor in integers: beyond 2^40 every distance saturates the same way.
  const auto anchor = [](double a) {
    return static_cast<int64_t>(std::clamp(a, -1099511627776.0, 1099511627776.0));
  };
  const int64_t au = anchor(w.au), av = anchor(w.av);
  // Copies of what every step reads: the pixel stores may alias any byte, so
  // values reached through a reference would be loaded again after each one.
  const float startU = std::floor(w.u0), v0 = w.v0, m = w.m, L = w.L, invL = w.invL, hw = w.hw;
  const float R = ray.r, G = ray.g, B = ray.b;
  const int32_t last = w.last;
  const bool longRay = w.longRay;
  const Pixels px = pixels;
  const float vLoF = static_cast<float>(vLo) - 3.0f, vHiF = static_cast<float>(vHi) + 3.0f;
  for (int32_t u = w.first; u <= last; ++u) {
    const float vc = v0 + (static_cast<float>(u) - startU) * m;
    // Nothing of the cross-section can land inside the clip rectangle.
    if (!(vc > vLoF && vc < vHiF)) continue;
    const int32_t vi = static_cast<int32_t>(vc);
    float d;
    if (longRay) {
      const double du = w.au - u, dv = w.av - vi;
      d = std::sqrt(static_cast<float>(du * du + dv * dv));
    } else {
      d = static_cast<float>(StepHypot(ClampToShort(av - vi), ClampToShort(au - u)));
    }
    const float f = (L - d) * invL;
    const StepColour c{std::max(0.0f, f * R), std::max(0.0f, f * G), std::max(0.0f, f * B)};
    if (Pixels::Invisible(c)) continue;
    if constexpr (!AlongX) {
      // Each step along y reaches a new row: fetch the row of a later step
      // while this one is drawn.
      const int32_t ahead = u + kAhead;
      if (ahead <= last) {
        const float va = v0 + (static_cast<float>(ahead) - startU) * m;
        const int32_t v = std::clamp(static_cast<int32_t>(va), vLo, vHi - 1);
        __builtin_prefetch(at(ahead, v), 1);
      }
    }
    const Section s = CrossSection<AlongX>(vc, hw);
    if (s.row0 >= vLo && s.row0 + 2 < vHi) {
      uint8_t* p = at(u, s.row0);
      px.Plot(p, c, s.k0);
      px.Plot(p + vStride, c, s.k1);
      px.PlotIf(p + 2 * vStride, c, s.k2, s.third);
    } else {
      // Near the clip edges each row on its own.
      const int32_t rows = s.third ? 3 : 2;
      const float k[3] = {s.k0, s.k1, s.k2};
      for (int32_t i = 0; i < rows; ++i) {
        const int32_t v = s.row0 + i;
        if (v >= vLo && v < vHi) px.Plot(at(u, v), c, k[i]);
      }
    }
  }
}

template <bool AlongX>
void WalkRayAt(const Ray& ray, const PixelTarget& t, const RaySteps& w) {
  if (!t.deep) return WalkRay<AlongX>(ray, t, w, Pixels8{t.screenTable});
#if defined(__SSE2__)
  if (t.bytesPerPixel == 8 && t.redOffset == 2)
    return WalkRay<AlongX>(ray, t, w, PixelsDeepWide{});
#endif
  WalkRay<AlongX>(ray, t, w, PixelsDeep{});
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

  alongX ? WalkRayAt<true>(ray, t, w) : WalkRayAt<false>(ray, t, w);
}
