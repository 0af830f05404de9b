// The host's indexes of the custom-flare editions' parameters (Brio, and
// Trim, which keeps Brio's list), by their place in the list; 0 is the
// input layer.
#pragma once

#include <array>
#include <cstdint>

namespace brio {
inline constexpr int32_t kBrightness = 1, kScale = 2, kPoint = 3, kColour = 4, kAngle = 5,
                         kFlareType = 6, kLocationLayer = 7, kObscurationLayer = 8,
                         kObscurationType = 9, kSourceSize = 10, kUnmultiply = 11, kUseGpu = 12;

// The role table both editions' global setup writes, written out by hand:
// slots 0 to 10 are the parameters 0 to 10, then unmultiply 11, use GPU 12 and
// the count 13; every other slot is absent (-1).
inline std::array<int16_t, 30> ExpectedRoleTable() {
  std::array<int16_t, 30> want;
  want.fill(-1);
  for (int16_t i = 0; i <= 10; ++i) want[i] = i;
  want[26] = 11;
  want[27] = 12;
  want[29] = 13;
  return want;
}
}  // namespace brio
