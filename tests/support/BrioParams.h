// The host's indexes of the custom-flare editions' parameters (Brio, and
// Trim, which keeps Brio's list), by their place in the list; 0 is the
// input layer.
#pragma once

#include <cstdint>

namespace brio {
inline constexpr int32_t kBrightness = 1, kScale = 2, kPoint = 3, kColour = 4, kAngle = 5,
                         kFlareType = 6, kLocationLayer = 7, kObscurationLayer = 8,
                         kObscurationType = 9, kSourceSize = 10, kUnmultiply = 11, kUseGpu = 12;
}  // namespace brio
