// The grey cross-section of a ray: 256 texels, 0 at both ends, a raised
// cosine up to full over the first 102 texels, full in the middle.
#pragma once

#include <array>
#include <cstdint>

namespace brg {

const std::array<uint8_t, 256>& RayProfile8();
// The same curve in half floats, each texel rounded to the nearest half.
const std::array<uint16_t, 256>& RayProfileHalf();
// Bits of the half float nearest to a value in 0..1.
uint16_t NearestHalf(double value);

}  // namespace brg
