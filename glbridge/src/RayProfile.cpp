// The ray cross-section, 8-bit and half float.
#include "RayProfile.h"

#include <cmath>

namespace brg {

namespace {
// Texels 0..101 of the rising side; texels 100..155 are full and the falling
// side mirrors the rising one.
constexpr uint8_t kRise[102] = {
    0,   0,   0,   0,   0,   1,   1,   2,   3,   4,   5,   6,   7,   8,   10,  12,  13,
    15,  17,  19,  21,  23,  26,  28,  31,  33,  36,  39,  42,  45,  48,  51,  54,  57,
    61,  64,  68,  71,  75,  79,  82,  86,  90,  94,  97,  101, 105, 109, 113, 117, 121,
    125, 129, 133, 137, 141, 145, 149, 153, 157, 160, 164, 168, 172, 175, 179, 183, 186,
    190, 193, 197, 200, 203, 206, 209, 212, 215, 218, 221, 224, 226, 229, 231, 233, 235,
    237, 239, 241, 243, 245, 246, 248, 249, 250, 251, 252, 253, 253, 254, 254, 255, 255};
}  // namespace

uint16_t NearestHalf(double value) {
  if (!(value > 0)) return 0;
  if (value >= 1) return 0x3C00;
  // Half values in [2^e, 2^(e+1)) are spaced 2^(e-10); below 2^-14 the
  // spacing is 2^-24 (subnormals).
  int e = static_cast<int>(std::floor(std::log2(value)));
  if (e < -14) {
    return static_cast<uint16_t>(std::lround(value * 16777216.0));  // subnormal (or 0x0400)
  }
  const double step = std::ldexp(1.0, e - 10);
  long steps = std::lround(value / step);  // 1024..2048
  if (steps == 2048) {
    ++e;
    steps = 1024;
  }
  return static_cast<uint16_t>(((e + 15) << 10) | (steps - 1024));
}

const std::array<uint8_t, 256>& RayProfile8() {
  static const std::array<uint8_t, 256> row = [] {
    std::array<uint8_t, 256> r{};
    for (int i = 0; i < 128; ++i) {
      r[i] = i < 102 ? kRise[i] : 255;
      r[255 - i] = r[i];
    }
    return r;
  }();
  return row;
}

const std::array<uint16_t, 256>& RayProfileHalf() {
  static const std::array<uint16_t, 256> row = [] {
    std::array<uint16_t, 256> r{};
    const double pi = 3.14159265358979323846;
    for (int i = 0; i < 128; ++i) {
      uint16_t h = 0x3C00;
      if (i <= 1) {
        h = 0;  // the curve starts rising at texel 1.25
      } else if (i < 102) {
        h = NearestHalf((1.0 - std::cos(pi * (i - 1.25) / 100.8)) / 2.0);
      }
      r[i] = h;
      r[255 - i] = h;
    }
    return r;
  }();
  return row;
}

}  // namespace brg
