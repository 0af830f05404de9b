#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/Maths.h"
#include "engine/PixelTarget.h"
#include "engine/RayDrawing.h"
#include "HypotRun.h"
#include "RayClipBox.h"

// The line is walked one step at a time along its major axis; in each step at
// most three pixels across it are plotted with their box coverage of a band
// `width` wide, times a fall-off by distance from the anchor point. The walk
// along y is the walk along x with the two axes exchanged, so it is written
// once over (u, v) = (major, minor) coordinates.
//
// A step costs little when the data decides no branch: steps are prepared
// four at a time in SSE2 lanes (centre line, distance, fall-off, the rows and
// coverages of the cross-section, chosen by selects), the plots of a step are
// clipped together, and the pixels of a later step are fetched while one is
// drawn, since a step along y reaches a new row. Every value is the one the
// step-by-step rules give; the scalar StepLane is those rules.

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

// FastHypot(a, b) for a, b in the int16_t range, with the table index
// (mn * 256) / mx from a single-precision division instead of idiv. It is
// exact: both operands convert exactly, a quotient that is not an integer
// lies at least 1/mx >= 2^-15 below the next integer, and below 256 the
// division rounds by at most 2^-17. mx = 0 divides by 1 and gives 0 like
// FastHypot.
int32_t StepHypot(int32_t a, int32_t b) {
  const int32_t x = a < 0 ? -a : a, y = b < 0 ? -b : b;
  const int32_t mx = x > y ? x : y, mn = x > y ? y : x;
  const int32_t k = static_cast<int32_t>(static_cast<float>(mn * 256) /
                                         static_cast<float>(mx | (mx == 0)));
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

// Up to four consecutive steps: each one's colour, cross-section, and the
// levels of its plots where the pixels take them ready-made.
struct StepBatch {
  alignas(16) float r[4];
  alignas(16) float g[4];
  alignas(16) float b[4];
  alignas(16) float k[3][4];     // coverage of rows row0, row0 + 1, row0 + 2
  alignas(16) int32_t row0[4];
  alignas(16) int32_t third[4];  // nonzero: row0 + 2 is drawn too
  alignas(16) uint32_t q8[3][4];   // 8-bit levels, red | green << 8 | blue << 16
  alignas(16) uint64_t q16[3][4];  // 65535 - 16-bit level in lanes alpha, red, green, blue
};

// The pixels: Levels makes the levels of lane l's plots after its colour
// and cross-section are in the batch (Levels4 all four lanes at once); Plot
// draws plot j of lane l into the pixel whose red channel is at p, PlotThird
// plot 2 where the lane has a third row.

// 8-bit pixels at any pixel size, screen-combined through the screen table.
// A level of 0 leaves an 8-bit channel as it is, so the third plot is made
// with coverage 0 where the lane has no third row.
struct Pixels8 {
  const uint8_t* screenTable;
  // A step whose levels are 0 at full coverage changes nothing.
  static constexpr bool kSkipsInvisible = true;

  static void Levels(StepBatch& b, int32_t l) {
    for (int32_t j = 0; j < 3; ++j) {
      const float k = (j < 2 || b.third[l]) ? b.k[j][l] : 0.0f;
      const float K = std::clamp(k * 255.0f, 0.0f, 255.0f);
      b.q8[j][l] = static_cast<uint32_t>(Level(b.r[l], K, 255)) |
                   static_cast<uint32_t>(Level(b.g[l], K, 255)) << 8 |
                   static_cast<uint32_t>(Level(b.b[l], K, 255)) << 16;
    }
  }
#if defined(__SSE2__)
  // Levels min(v * K, 255) truncated, as Level.
  static void Levels4(StepBatch& b) {
    const __m128 r = _mm_load_ps(b.r), g = _mm_load_ps(b.g), bl = _mm_load_ps(b.b);
    const __m128 third = _mm_castsi128_ps(_mm_load_si128(reinterpret_cast<const __m128i*>(b.third)));
    const __m128 full = _mm_set1_ps(255.0f), zero = _mm_setzero_ps();
    for (int32_t j = 0; j < 3; ++j) {
      __m128 k = _mm_load_ps(b.k[j]);
      if (j == 2) k = _mm_and_ps(k, third);
      const __m128 K = _mm_min_ps(_mm_max_ps(_mm_mul_ps(k, full), zero), full);
      const __m128i qr = _mm_cvttps_epi32(_mm_min_ps(_mm_mul_ps(r, K), full));
      const __m128i qg = _mm_cvttps_epi32(_mm_min_ps(_mm_mul_ps(g, K), full));
      const __m128i qb = _mm_cvttps_epi32(_mm_min_ps(_mm_mul_ps(bl, K), full));
      _mm_store_si128(reinterpret_cast<__m128i*>(b.q8[j]),
                      _mm_or_si128(qr, _mm_or_si128(_mm_slli_epi32(qg, 8), _mm_slli_epi32(qb, 16))));
    }
  }
#endif
  [[gnu::always_inline]] void Plot(uint8_t* p, const StepBatch& b, int32_t j, int32_t l) const {
    const uint32_t q = b.q8[j][l];
    p[0] = screenTable[p[0] * 256u + (q & 255)];
    p[1] = screenTable[p[1] * 256u + ((q >> 8) & 255)];
    p[2] = screenTable[p[2] * 256u + (q >> 16)];
  }
  [[gnu::always_inline]] void PlotThird(uint8_t* p, const StepBatch& b, int32_t l) const {
    Plot(p, b, 2, l);
  }
};

// 16-bit pixels of any size (6 bytes on motion-blur tiles): every plot
// changes the pixel, even at level 0 (Screen16(a, 0) = a + 1 below 65535).
struct PixelsDeep {
  static constexpr bool kSkipsInvisible = false;

  static void Levels(StepBatch&, int32_t) {}
#if defined(__SSE2__)
  static void Levels4(StepBatch&) {}
#endif
  [[gnu::always_inline]] static void Plot(uint8_t* p, const StepBatch& b, int32_t j, int32_t l) {
    const float K = std::clamp(b.k[j][l] * 65535.0f, 0.0f, 65535.0f);
    PixelTarget::ScreenDeep(p, static_cast<uint16_t>(Level(b.r[l], K, 65535)),
                            static_cast<uint16_t>(Level(b.g[l], K, 65535)),
                            static_cast<uint16_t>(Level(b.b[l], K, 65535)));
  }
  [[gnu::always_inline]] static void PlotThird(uint8_t* p, const StepBatch& b, int32_t l) {
    if (b.third[l]) Plot(p, b, 2, l);
  }
};

#if defined(__SSE2__)
// 16-bit pixels of 8 bytes, alpha first: the whole pixel is loaded, screened
// in 16-bit lanes as 65535 - (((65535 - a) * (65535 - b)) >> 16), which is
// ~mulhi(~a, ~b), and stored with alpha (and, without a third row, every
// channel) kept from the load.
struct PixelsDeepWide {
  static constexpr bool kSkipsInvisible = false;

  static void Levels(StepBatch& b, int32_t l) {
    for (int32_t j = 0; j < 3; ++j) {
      const float K = std::clamp(b.k[j][l] * 65535.0f, 0.0f, 65535.0f);
      const auto inverse = [&](float v) { return static_cast<uint64_t>(65535 - Level(v, K, 65535)); };
      b.q16[j][l] = 0xFFFF | inverse(b.r[l]) << 16 | inverse(b.g[l]) << 32 | inverse(b.b[l]) << 48;
    }
  }
  static void Levels4(StepBatch& b) {
    const __m128 r = _mm_load_ps(b.r), g = _mm_load_ps(b.g), bl = _mm_load_ps(b.b);
    const __m128 full = _mm_set1_ps(65535.0f), zero = _mm_setzero_ps();
    // Levels to 16 bits through the signed pack: q - 32768 packs exactly,
    // and xor 0x7FFF then turns it into 65535 - q. Alpha's level is 0.
    const __m128i bias = _mm_set1_epi32(32768);
    const __m128i alpha = _mm_set1_epi16(-32768);
    for (int32_t j = 0; j < 3; ++j) {
      const __m128 K = _mm_min_ps(_mm_max_ps(_mm_mul_ps(_mm_load_ps(b.k[j]), full), zero), full);
      const auto biased = [&](__m128 v) {
        return _mm_sub_epi32(_mm_cvttps_epi32(_mm_min_ps(_mm_mul_ps(v, K), full)), bias);
      };
      const __m128i rg = _mm_packs_epi32(biased(r), biased(g));  // r0..r3 g0..g3
      const __m128i bb = _mm_packs_epi32(biased(bl), biased(bl));
      const __m128i ar = _mm_unpacklo_epi16(alpha, rg);                       // a0 r0 a1 r1 ...
      const __m128i gb = _mm_unpacklo_epi16(_mm_unpackhi_epi64(rg, rg), bb);  // g0 b0 g1 b1 ...
      const __m128i flip = _mm_set1_epi16(0x7FFF);
      _mm_store_si128(reinterpret_cast<__m128i*>(&b.q16[j][0]), _mm_xor_si128(_mm_unpacklo_epi32(ar, gb), flip));
      _mm_store_si128(reinterpret_cast<__m128i*>(&b.q16[j][2]), _mm_xor_si128(_mm_unpackhi_epi32(ar, gb), flip));
    }
  }
  [[gnu::always_inline]] static void Screen(uint8_t* p, uint64_t notQ, __m128i keep) {
    uint8_t* pixel = p - 2;
    const __m128i old = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(pixel));
    const __m128i q = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(&notQ));
    const __m128i ones = _mm_set1_epi32(-1);
    const __m128i screened = _mm_xor_si128(_mm_mulhi_epu16(_mm_xor_si128(old, ones), q), ones);
    const __m128i out = _mm_or_si128(_mm_and_si128(keep, old), _mm_andnot_si128(keep, screened));
    _mm_storel_epi64(reinterpret_cast<__m128i*>(pixel), out);
  }
  [[gnu::always_inline]] static void Plot(uint8_t* p, const StepBatch& b, int32_t j, int32_t l) {
    Screen(p, b.q16[j][l], _mm_set_epi16(0, 0, 0, 0, 0, 0, 0, -1));
  }
  [[gnu::always_inline]] static void PlotThird(uint8_t* p, const StepBatch& b, int32_t l) {
    const __m128i keepAlpha = _mm_set_epi16(0, 0, 0, 0, 0, 0, 0, -1);
    Screen(p, b.q16[2][l], b.third[l] ? keepAlpha : _mm_set1_epi16(-1));
  }
};

// 16-bit pixels of 6 bytes (the motion-blur tiles): the levels made as for
// the 8-byte pixels, the three channels screened in the lanes of one register
// (~mulhi(~a, ~b) as above), loaded and stored as 4 + 2 bytes so nothing
// beyond the pixel is touched.
struct PixelsDeepRgb : PixelsDeepWide {
  [[gnu::always_inline]] static void Plot(uint8_t* p, const StepBatch& b, int32_t j, int32_t l) {
    // 65535 - level of red, green and blue in lanes 0, 1 and 2.
    const __m128i q =
        _mm_srli_epi64(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(&b.q16[j][l])), 16);
    uint32_t redGreen;
    uint16_t blue;
    std::memcpy(&redGreen, p, 4);
    std::memcpy(&blue, p + 4, 2);
    const __m128i old = _mm_insert_epi16(_mm_cvtsi32_si128(static_cast<int32_t>(redGreen)), blue, 2);
    const __m128i ones = _mm_set1_epi32(-1);
    const __m128i screened = _mm_xor_si128(_mm_mulhi_epu16(_mm_xor_si128(old, ones), q), ones);
    redGreen = static_cast<uint32_t>(_mm_cvtsi128_si32(screened));
    blue = static_cast<uint16_t>(_mm_extract_epi16(screened, 2));
    std::memcpy(p, &redGreen, 4);
    std::memcpy(p + 4, &blue, 2);
  }
  [[gnu::always_inline]] static void PlotThird(uint8_t* p, const StepBatch& b, int32_t l) {
    if (b.third[l]) Plot(p, b, 2, l);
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

// What every step of one ray reads, in locals: the pixel stores may alias any
// byte, so values reached through a reference would be loaded after each one.
struct StepSetup {
  float startU, v0, m, L, invL, hw;
  float R, G, B;
  float vLoF, vHiF;  // centre lines outside these leave nothing inside the clip
  double au, av;     // anchor
  int64_t auI, avI;  // the anchor in integers, saturated where it makes no difference
  bool longRay;
};

// Step u into lane `lane`; false when it draws nothing: outside the clip, or,
// for pixels that skip them, without a level at any coverage.
template <bool AlongX, class Pixels>
bool StepLane(const StepSetup& s, int32_t u, int32_t lane, StepBatch& b) {
  const float vc = s.v0 + (static_cast<float>(u) - s.startU) * s.m;
  // Nothing of the cross-section can land inside the clip rectangle.
  if (!(vc > s.vLoF && vc < s.vHiF)) return false;
  const int32_t vi = static_cast<int32_t>(vc);
  float d;
  if (s.longRay) {
    const double du = s.au - u, dv = s.av - vi;
    d = std::sqrt(static_cast<float>(du * du + dv * dv));
  } else {
    d = static_cast<float>(StepHypot(ClampToShort(s.avI - vi), ClampToShort(s.auI - u)));
  }
  const float f = (s.L - d) * s.invL;
  const float r = std::max(0.0f, f * s.R), g = std::max(0.0f, f * s.G),
              bl = std::max(0.0f, f * s.B);
  // Every level is the truncation of v * K with K <= 255, and v * K <= v * 255.
  if (Pixels::kSkipsInvisible && std::max(r, std::max(g, bl)) * 255.0f < 1.0f) return false;
  const Section x = CrossSection<AlongX>(vc, s.hw);
  b.r[lane] = r, b.g[lane] = g, b.b[lane] = bl;
  b.k[0][lane] = x.k0, b.k[1][lane] = x.k1, b.k[2][lane] = x.k2;
  b.row0[lane] = x.row0, b.third[lane] = x.third;
  Pixels::Levels(b, lane);
  return true;
}

#if defined(__SSE2__)
__m128i FloorOf4(__m128 v) {
  const __m128i i = _mm_cvttps_epi32(v);
  return _mm_add_epi32(i, _mm_castps_si128(_mm_cmplt_ps(v, _mm_cvtepi32_ps(i))));
}

__m128 Clamp01x4(__m128 k) { return _mm_min_ps(_mm_max_ps(k, _mm_setzero_ps()), _mm_set1_ps(1.0f)); }

__m128 Select(__m128 mask, __m128 a, __m128 b) {
  return _mm_or_ps(_mm_and_ps(mask, a), _mm_andnot_ps(mask, b));
}

// StepLane for the n <= 4 steps from u at once, for rays that are not long and
// whose anchor and clip rectangle lie within 2^29: every lane's result equals
// StepLane's. Returns the lanes that draw, one bit each.
template <bool AlongX, class Pixels>
uint32_t StepBatch4(const StepSetup& s, int32_t u, int32_t n, StepBatch& b) {
  const __m128i lanes = _mm_set_epi32(3, 2, 1, 0);
  const __m128i ui = _mm_add_epi32(_mm_set1_epi32(u), lanes);
  const __m128 vc = _mm_add_ps(
      _mm_set1_ps(s.v0),
      _mm_mul_ps(_mm_sub_ps(_mm_cvtepi32_ps(ui), _mm_set1_ps(s.startU)), _mm_set1_ps(s.m)));
  const __m128 inside = _mm_and_ps(_mm_cmpgt_ps(vc, _mm_set1_ps(s.vLoF)),
                                   _mm_cmplt_ps(vc, _mm_set1_ps(s.vHiF)));
  uint32_t draw = static_cast<uint32_t>(_mm_movemask_ps(inside)) & ((1u << n) - 1);
  if (draw == 0) return 0;

  // The distance to the anchor: components saturated to 16 bits, then
  // StepHypot.
  const __m128i vi = _mm_cvttps_epi32(vc);
  const __m128i dv = _mm_sub_epi32(_mm_set1_epi32(static_cast<int32_t>(s.avI)), vi);
  const __m128i du = _mm_sub_epi32(_mm_set1_epi32(static_cast<int32_t>(s.auI)), ui);
  const __m128i shorts = _mm_packs_epi32(dv, du);
  const __m128 absMask = _mm_castsi128_ps(_mm_set1_epi32(0x7FFFFFFF));
  const __m128 x = _mm_and_ps(absMask, _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpacklo_epi16(shorts, shorts), 16)));
  const __m128 y = _mm_and_ps(absMask, _mm_cvtepi32_ps(_mm_srai_epi32(_mm_unpackhi_epi16(shorts, shorts), 16)));
  const __m128 mx = _mm_max_ps(x, y), mn = _mm_min_ps(x, y);
  const __m128 t = _mm_mul_ps(mn, _mm_set1_ps(256.0f));
  const __m128i k = _mm_cvttps_epi32(_mm_div_ps(t, _mm_max_ps(mx, _mm_set1_ps(1.0f))));
  alignas(16) int32_t ks[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(ks), k);
  const __m128i h = _mm_set_epi32(HypotTable[ks[3]], HypotTable[ks[2]], HypotTable[ks[1]],
                                  HypotTable[ks[0]]);
  const __m128 d = _mm_cvtepi32_ps(_mm_srli_epi32(MulLo32(h, _mm_cvttps_epi32(mx)), 14));

  const __m128 f = _mm_mul_ps(_mm_sub_ps(_mm_set1_ps(s.L), d), _mm_set1_ps(s.invL));
  const __m128 zero = _mm_setzero_ps();
  const __m128 r = _mm_max_ps(_mm_mul_ps(f, _mm_set1_ps(s.R)), zero);
  const __m128 g = _mm_max_ps(_mm_mul_ps(f, _mm_set1_ps(s.G)), zero);
  const __m128 bl = _mm_max_ps(_mm_mul_ps(f, _mm_set1_ps(s.B)), zero);
  if (Pixels::kSkipsInvisible) {
    const __m128 top = _mm_mul_ps(_mm_max_ps(r, _mm_max_ps(g, bl)), _mm_set1_ps(255.0f));
    draw &= ~static_cast<uint32_t>(_mm_movemask_ps(_mm_cmplt_ps(top, _mm_set1_ps(1.0f))));
    if (draw == 0) return 0;
  }

  // The cross-section, as CrossSection.
  const __m128 hw = _mm_set1_ps(s.hw), one = _mm_set1_ps(1.0f);
  const __m128 top = _mm_sub_ps(vc, hw), bottom = _mm_add_ps(vc, hw);
  const __m128 farEdge = AlongX ? _mm_add_ps(bottom, one) : bottom;
  const __m128 far = Clamp01x4(_mm_sub_ps(farEdge, _mm_cvtepi32_ps(FloorOf4(farEdge))));
  const __m128i rC = FloorOf4(vc);
  const __m128i rA = FloorOf4(_mm_sub_ps(vc, one));
  const __m128 two = _mm_castsi128_ps(_mm_cmpeq_epi32(FloorOf4(top), rC));
  const __m128 nearK =
      AlongX ? _mm_sub_ps(_mm_sub_ps(_mm_cvtepi32_ps(FloorOf4(_mm_add_ps(vc, one))), one), top)
             : _mm_sub_ps(_mm_cvtepi32_ps(rC), top);
  const __m128 endsInC = _mm_castsi128_ps(_mm_cmpeq_epi32(FloorOf4(bottom), rC));
  const __m128i rC1 = _mm_add_epi32(rC, _mm_set1_epi32(1));
  const __m128 k0 = Clamp01x4(Select(two, _mm_sub_ps(_mm_cvtepi32_ps(rC1), top), nearK));
  const __m128 k1 = Select(_mm_or_ps(two, endsInC), far, one);
  const __m128i row0 = _mm_castps_si128(
      Select(two, _mm_castsi128_ps(rC), _mm_castsi128_ps(rA)));
  const __m128i third = _mm_castps_si128(_mm_andnot_ps(_mm_or_ps(two, endsInC), _mm_castsi128_ps(_mm_set1_epi32(-1))));

  _mm_store_ps(b.r, r), _mm_store_ps(b.g, g), _mm_store_ps(b.b, bl);
  _mm_store_ps(b.k[0], k0), _mm_store_ps(b.k[1], k1), _mm_store_ps(b.k[2], far);
  _mm_store_si128(reinterpret_cast<__m128i*>(b.row0), row0);
  _mm_store_si128(reinterpret_cast<__m128i*>(b.third), third);
  Pixels::Levels4(b);
  return draw;
}
#endif

// Steps between the pixels a step draws and the pixels it fetches.
constexpr int32_t kAhead = 12;

// The red channel of the pixel at (u, v) is origin + u * uStride + v * vStride,
// for (u, v) inside the clip rectangle.
template <bool AlongX, class Pixels>
void WalkRay(const Ray& ray, const PixelTarget& t, const RaySteps& w, const Pixels& pixels) {
  const int32_t vLo = AlongX ? t.clipTop : t.clipLeft;
  const int32_t vHi = AlongX ? t.clipBottom : t.clipRight;  // exclusive
  const int32_t uLo = AlongX ? t.clipLeft : t.clipTop;
  const int32_t uHi = AlongX ? t.clipRight : t.clipBottom;
  const intptr_t uStride = AlongX ? t.bytesPerPixel : t.rowBytes;
  const intptr_t vStride = AlongX ? t.rowBytes : t.bytesPerPixel;
  uint8_t* const origin = t.pixels + t.redOffset;
  const auto at = [&](int32_t u, int32_t v) {
    return origin + static_cast<intptr_t>(u - uLo) * uStride + static_cast<intptr_t>(v - vLo) * vStride;
  };
  if (vLo >= vHi) return;  // no row (or column) to draw in

  // The anchor in integers: beyond 2^40 every distance saturates the same way.
  const auto anchor = [](double a) {
    return static_cast<int64_t>(std::clamp(a, -1099511627776.0, 1099511627776.0));
  };
  StepSetup s;
  s.startU = std::floor(w.u0), s.v0 = w.v0, s.m = w.m, s.L = w.L, s.invL = w.invL, s.hw = w.hw;
  s.R = ray.r, s.G = ray.g, s.B = ray.b;
  s.vLoF = static_cast<float>(vLo) - 3.0f, s.vHiF = static_cast<float>(vHi) + 3.0f;
  s.au = w.au, s.av = w.av, s.auI = anchor(w.au), s.avI = anchor(w.av);
  s.longRay = w.longRay;
  const int32_t first = w.first, last = w.last;
  const float m = w.m;
  const Pixels px = pixels;
#if defined(__SSE2__)
  constexpr int64_t kNear = int64_t{1} << 29;
  const auto near = [&](int64_t a) { return a > -kNear && a < kNear; };
  const bool batch = !s.longRay && near(s.auI) && near(s.avI) && near(uLo) && near(uHi) &&
                     near(vLo) && near(vHi);
#endif

  StepBatch b;
  for (int64_t step = first; step <= last; step += 4) {
    const int32_t u = static_cast<int32_t>(step);
    const int32_t n = static_cast<int32_t>(std::min<int64_t>(4, last - step + 1));
    uint32_t draw = 0;
#if defined(__SSE2__)
    if (batch) {
      draw = StepBatch4<AlongX, Pixels>(s, u, n, b);
    } else
#endif
    {
      for (int32_t l = 0; l < n; ++l)
        draw |= static_cast<uint32_t>(StepLane<AlongX, Pixels>(s, u + l, l, b)) << l;
    }
    for (; draw != 0; draw &= draw - 1) {
      const int32_t l = __builtin_ctz(draw), su = u + l;
      // Fetch the pixels of a later step while this one is drawn: along y
      // each step reaches a new row, along x the three rows run on into new
      // cache lines. Where exactly the later step lands matters little.
      if (int64_t{su} + kAhead <= last) {
        const int32_t ahead = su + kAhead;
        const float va = static_cast<float>(b.row0[l]) + kAhead * m;
        const int32_t v = std::clamp(static_cast<int32_t>(va), vLo, vHi - 1);
        __builtin_prefetch(at(ahead, v), 1);
        if constexpr (AlongX) {
          __builtin_prefetch(at(ahead, std::min(v + 1, vHi - 1)), 1);
          __builtin_prefetch(at(ahead, std::min(v + 2, vHi - 1)), 1);
        }
      }
      const int32_t row0 = b.row0[l];
      if (row0 >= vLo && row0 + 2 < vHi) {
        uint8_t* p = at(su, row0);
        px.Plot(p, b, 0, l);
        px.Plot(p + vStride, b, 1, l);
        px.PlotThird(p + 2 * vStride, b, l);
      } else {
        // Near the clip edges each row on its own.
        const int32_t rows = b.third[l] ? 3 : 2;
        for (int32_t i = 0; i < rows; ++i) {
          const int32_t v = row0 + i;
          if (v >= vLo && v < vHi) px.Plot(at(su, v), b, i, l);
        }
      }
    }
  }
}

// Narrows the steps to those whose centre line can come near the clip range
// [vLo, vHi) of the minor axis: in a tile of a blurred frame most of a ray
// lies beyond the tile. The range is worked out in double precision with a
// margin far wider than the rounding of a step's centre line, and the walk
// still tests every step it takes, so the pixels drawn stay the same. False
// when no step is left.
bool NarrowToMinorClip(RaySteps& w, int32_t vLo, int32_t vHi) {
  constexpr double kMargin = 16.0, kModerate = 1048576.0;  // 2^20
  const double lo = static_cast<double>(vLo) - 3.0 - kMargin;
  const double hi = static_cast<double>(vHi) + 3.0 + kMargin;
  const double v0 = w.v0, m = w.m, startU = std::floor(w.u0);
  if (m == 0) return v0 > lo && v0 < hi;  // every step's centre line is v0
  const double span = static_cast<double>(w.last) - static_cast<double>(w.first) + 1.0;
  // Beyond these magnitudes the float centre lines may round by more than the margin.
  if (!(std::fabs(v0) < kModerate && std::fabs(m) * span < kModerate &&
        std::fabs(startU) < kModerate && std::fabs(static_cast<double>(w.first)) < kModerate))
    return true;
  const double uA = startU + (lo - v0) / m, uB = startU + (hi - v0) / m;
  const double uMin = std::floor(std::min(uA, uB)) - 1.0, uMax = std::ceil(std::max(uA, uB)) + 1.0;
  if (uMin > static_cast<double>(w.first)) w.first = static_cast<int32_t>(std::min(uMin, 2147483647.0));
  if (uMax < static_cast<double>(w.last)) w.last = static_cast<int32_t>(std::max(uMax, -2147483648.0));
  return w.first <= w.last;
}

template <bool AlongX>
void WalkRayAt(const Ray& ray, const PixelTarget& t, const RaySteps& w) {
  if (!t.deep) return WalkRay<AlongX>(ray, t, w, Pixels8{t.screenTable});
#if defined(__SSE2__)
  if (t.bytesPerPixel == 8 && t.redOffset == 2)
    return WalkRay<AlongX>(ray, t, w, PixelsDeepWide{});
  if (t.bytesPerPixel == 6 && t.redOffset == 0) return WalkRay<AlongX>(ray, t, w, PixelsDeepRgb{});
#endif
  WalkRay<AlongX>(ray, t, w, PixelsDeep{});
}

}  // namespace

void DrawRayCpu(FrameContext& context, const Ray& ray) {
  if (RayDrawsNothing(ray)) return;
  const PixelTarget t = PixelTarget::From(context);
  // In the tiles of a blurred frame most rays miss most tiles.
  if (RayBoxMissesClip(t, std::min(ray.x0, ray.x1), std::min(ray.y0, ray.y1),
                       std::max(ray.x0, ray.x1), std::max(ray.y0, ray.y1), ray.width))
    return;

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
  if (!NarrowToMinorClip(w, alongX ? t.clipTop : t.clipLeft, alongX ? t.clipBottom : t.clipRight))
    return;

  alongX ? WalkRayAt<true>(ray, t, w) : WalkRayAt<false>(ray, t, w);
}
