/*
 * Writes a brightness profile into the three colour channels at four samples per unit of length.
 * ProfileRamps turns the shape into sample counts, then three loops fill adjoining index ranges.
 * The two sloped ranges go through StoreRampSample for the power curve, while the flat one stores
 * the level directly.
 */
#include "ProfileStore.h"
#include "engine/RadialProfile.h"

namespace {

// One ramp sample: the levels times t^(numerator/denominator) through the
// LogTable, clamped to the live depth.
void StoreRampSample(FrameContext& c, int32_t i, const float level[3], float t, ProfileMode mode,
                     int16_t numerator, int16_t denominator) {
  // t lies in 0..1, so x stays in 0..4096, with 4096 standing for 1.0, and fits int16_t.
  const auto x = static_cast<int16_t>(FloatToInt(4096.0f * t));
  const float f = float(InverseLogLookup(x, numerator, denominator)) / 4096.0f;
  for (int channel = 0; channel < 3; ++channel) {
    if (c.bits == 16) {
      profile::Store(c, channel, i, std::clamp(level[channel] * f * 256.0f, 0.0f, 65535.0f), mode);
    } else {
      const auto value = std::clamp(FloatToInt(level[channel] * f), 0, 255);
      profile::Store(c, channel, i, float(value), mode);
    }
  }
}

}  // namespace

// Offset, rising ramp, flat part and falling ramp, the ramps shaped by a power
// curve. Samples at or beyond profileLength are never written.
void ProfileRamps(FrameContext& context, const RampShape& shape, ProfileLevels levels,
                  ProfileMode mode) {
  const float rise = shape.rise, flat = shape.flat, fall = shape.fall, offset = shape.offset;
  const int16_t exponentNumerator = shape.exponentNumerator;
  const int16_t exponentDenominator = shape.exponentDenominator;
  const int64_t a = std::max(FloatToInt(4.0f * offset), 0);
  const int64_t c = std::max(FloatToInt(4.0f * fall), 4);
  const int64_t bw = std::max(FloatToInt(4.0f * flat), 0);
  int64_t rw = std::max(FloatToInt(4.0f * rise), 0);
  // After an offset the rise takes at least 4 samples; without one it may be empty, and its loop
  // then never divides by rw. Offset 2, rise 0.5, flat 1 and fall 3 give a = 8, rw = 2 raised to
  // 4, bw = 4 and c = 12: the parts start at 8, 12 and 16.
  if (rw < 4 && a > 0) rw = 4;
  const int64_t p0 = a;
  const int64_t p1 = p0 + rw;
  const int64_t p2 = p1 + bw;
  const int64_t length = context.profileLength;
  // No loop writes the samples before the offset, so the whole profile is zeroed first.
  if (mode == ProfileMode::kOverwrite) profile::ClearTail(context, 0);
  const float level[3] = {float(levels.r), float(levels.g), float(levels.b)};

  for (int64_t j = 0; j < rw && p0 + j < length; ++j)
    StoreRampSample(context, int32_t(p0 + j), level, float(j) / float(rw), mode,
                    exponentNumerator, exponentDenominator);

  for (int64_t i = p1; i < p2 && i < length; ++i) {
    for (int channel = 0; channel < 3; ++channel) {
      const float value = context.bits == 16
                              ? float(std::clamp(FloatToInt(level[channel] * 256.0f), 0, 65535))
                              : std::clamp(level[channel], 0.0f, 255.0f);
      profile::Store(context, channel, int32_t(i), value, mode);
    }
  }

  // Starts at t = 1 and ends at 1/c, not at 0.
  for (int64_t j = 0; j < c && p2 + j < length; ++j)
    StoreRampSample(context, int32_t(p2 + j), level, 1.0f - float(j) / float(c), mode,
                    exponentNumerator, exponentDenominator);
}
