#include <cstring>

#include "engine/ProfileUpload.h"

// Works on the bits of x and truncates the mantissa, so the half never lies
// above |x|. Single denormals become zero; NaNs keep only a set low bit.
uint16_t FloatToHalf(float x) {
  uint32_t bits;
  std::memcpy(&bits, &x, sizeof bits);
  const uint16_t sign = static_cast<uint16_t>((bits >> 16) & 0x8000u);
  const uint32_t field = (bits >> 23) & 0xFFu;
  const uint32_t mantissa = bits & 0x7FFFFFu;
  if (field == 0) return sign;
  if (field == 255) return static_cast<uint16_t>(sign | (mantissa == 0 ? 0x7C00u : 0x7C01u));
  const int32_t e = static_cast<int32_t>(field) - 127;
  if (e < -24) return sign;
  if (e <= -15) return static_cast<uint16_t>(sign | ((0x800000u | mantissa) >> (-1 - e)));
  if (e <= 15) return static_cast<uint16_t>(sign | ((e + 15) << 10) | (mantissa >> 13));
  return static_cast<uint16_t>(sign | 0x7C00u);
}
