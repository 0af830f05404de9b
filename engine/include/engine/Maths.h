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

// Truncation toward zero: the engine's float-to-integer conversion. Values
// beyond the 32-bit range saturate and NaN gives 0, so no conversion is
// undefined whatever a slider or a far-off light feeds in.
inline int32_t FloatToInt(float x) {
  if (x >= 2147483648.0f) return INT32_MAX;
  if (x > -2147483648.0f) return static_cast<int32_t>(x);
  return x != x ? 0 : INT32_MIN;
}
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
