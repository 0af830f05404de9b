#include <cmath>

#include "ProfileStore.h"
#include "engine/RadialProfile.h"

// Raises every sample of the three channels to numerator/denominator. At 8 bits
// a 256-entry table built once per call; at 16 bits the standard pow. Black
// stays black at both depths, whatever the exponent.
void ProfilePower(FrameContext& context, int16_t exponentNumerator, int16_t exponentDenominator) {
  const int32_t length = context.profileLength;
  if (context.bits == 16) {
    const float p = float(exponentNumerator) / float(exponentDenominator);
    for (int channel = 0; channel < 3; ++channel) {
      uint16_t* s = profile::Channel16(context, channel);
      for (int32_t i = 0; i < length; ++i) {
        if (s[i] == 0) continue;
        const double v = std::pow(s[i] * (1.0 / 65535.0), double(p)) * 65535.0;
        s[i] = static_cast<uint16_t>(std::min(65535.0, v));
      }
    }
    return;
  }
  uint8_t table[256];
  for (int32_t v = 0; v < 256; ++v)
    table[v] = static_cast<uint8_t>(Power8(v, exponentNumerator, exponentDenominator));
  for (int channel = 0; channel < 3; ++channel) {
    uint8_t* s = profile::Channel8(context, channel);
    for (int32_t i = 0; i < length; ++i) s[i] = table[s[i]];
  }
}
