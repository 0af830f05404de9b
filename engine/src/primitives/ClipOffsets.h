// The clipped box of the ellipse and the caustic mesh along one axis.
#pragma once

#include <algorithm>
#include <cstdint>

// Offsets -half .. half - 1 around the centre pixel, cut to the clip range
// [lo, hi).
inline void ClipOffsets(int32_t centre, int32_t half, int32_t lo, int32_t hi, int32_t& first,
                        int32_t& end) {
  first = static_cast<int32_t>(std::max<int64_t>(-int64_t{half}, int64_t{lo} - centre));
  end = static_cast<int32_t>(std::min<int64_t>(half, int64_t{hi} - centre));
}
