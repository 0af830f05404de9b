// The engine's numeric toolkit: deterministic integer noise, triangle
// functions, truncation, the 16-bit screen blend, a 12-bit fixed-point power
// through LogTable and a fast distance through HypotTable.
#pragma once

#include <cstdint>

// LogTable[x] = round(7272.9586 * ln(4096 / x)), LogTable[0] = 65535.
extern const uint16_t LogTable[4097];
// HypotTable[k] = round(16384 * sqrt(1 + (k / 256)^2)).
extern const uint16_t HypotTable[257];

double Noise(int32_t x);          // in (-1, 1]
double AbsNoise(int32_t x);       // in [0, 1]
double SmoothNoise(float x);
double TriangleWindow(int16_t a, int16_t b);  // b != 0
double TriangleWave(float x);
int16_t InverseLogLookup(int16_t x, int16_t n, int16_t d);  // (x/4096)^(n/d) in 1/4096
int32_t Power8(int32_t v, int16_t n, int16_t d);            // 255 (v/255)^(n/d)

// ---- float-to-integer conversions ----
// Each truncates toward zero and saturates instead of overflowing; NaN gives
// 0, so no conversion is undefined whatever a slider or a far-off light feeds
// in. They differ only in where they saturate, and each caller keeps the
// bounds its results were made with.

// Saturates at the int32_t range.
inline int32_t FloatToInt(float x) {
  if (x >= 2147483648.0f) return INT32_MAX;
  if (x > -2147483648.0f) return static_cast<int32_t>(x);
  return x != x ? 0 : INT32_MIN;
}

// Saturates at +-2147483520, the largest magnitude below 2^31 that a float
// holds: the round primitives' pixel and sample offsets.
inline int32_t FloatToIntInFloatRange(float x) {
  if (!(x == x)) return 0;
  if (x >= 2147483520.0f) return 2147483520;
  if (x <= -2147483520.0f) return -2147483520;
  return static_cast<int32_t>(x);
}

// Saturates at the int32_t range, from double precision.
inline int32_t DoubleToInt(double x) {
  if (!(x == x)) return 0;
  if (x >= 2147483647.0) return INT32_MAX;
  if (x <= -2147483648.0) return INT32_MIN;
  return static_cast<int32_t>(x);
}

// Saturates at the int16_t range: levels, widths and counts handed on as
// 16-bit values.
inline int16_t DoubleToShort(double x) {
  if (!(x == x)) return 0;
  if (x >= 32767.0) return 32767;
  if (x <= -32768.0) return -32768;
  return static_cast<int16_t>(x);
}

// ---- angle factors ----
// Each routine keeps the factor it was made with: they differ in the last
// places, and the pixels depend on every one of them.

// Radians to degrees and back as the round elements and the star caustic
// turn them: 57.2 degrees to the radian.
constexpr float kDegreesPerRadian572 = 57.2f;
constexpr float kRadiansPerDegree572 = 0.01748251748251748f;  // 1 / 57.2
// pi / 180 to 16 places, as the ray fans take it; in single precision for the
// polygons.
constexpr double kRadiansPerDegree = 0.01745329237161969;
constexpr float kRadiansPerDegreeF = 0.01745329237161969f;
static_assert(static_cast<float>(kRadiansPerDegree) == kRadiansPerDegreeF);
// pi / 180 from a longer pi, as the stripe, chroma fan and poly spike ball take it.
constexpr double kRadiansPerDegreeLong = 0.017453292520882225;
// pi / 180 to five places (spike ball) and the random rays' shorter factor.
constexpr float kRadiansPerDegree5 = 0.017453f;
constexpr double kRandomRayRadiansPerDegree = 0.0174407959;
// pi to six places (the caustic curves) and the chroma hoop's pi.
constexpr float kPi6 = 3.141592f;
constexpr double kHoopPi = 3.141592626891544;
// A full turn in radians, and in turns per degree.
constexpr double kFullTurn = 6.2831853;
constexpr float kFullTurnF = 6.2831853f;
static_assert(static_cast<float>(kFullTurn) == kFullTurnF);
constexpr double kTurnsPerDegree = 0.002777777777777778;  // 1 / 360

inline double AbsFloat(float x) { return x > 0 ? x : -x; }
inline int32_t MulShort(int16_t a, int16_t b) { return int32_t{a} * int32_t{b}; }

// 65535 - ((65535 - a)(65535 - b) >> 16): a shift, not a division, so
// Screen16(a, 0) = a + 1 below 65535.
inline uint16_t Screen16(uint16_t a, uint16_t b) {
  const uint32_t p = (65535u - a) * (65535u - b);
  return static_cast<uint16_t>(65535u - (p >> 16));
}

// Length of (a, b) through HypotTable: one lookup and one division.
inline int32_t FastHypot(int16_t a, int16_t b) {
  int32_t x = a < 0 ? -int32_t{a} : a;
  int32_t y = b < 0 ? -int32_t{b} : b;
  const int32_t mx = x > y ? x : y;
  const int32_t mn = x > y ? y : x;
  if (mx == 0) return 0;
  const int32_t k = (mn * 256) / mx;
  return (int32_t{HypotTable[k]} * mx) >> 14;
}
