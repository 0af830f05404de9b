#include <algorithm>

#include "engine/FrameRender.h"
#include "engine/Maths.h"

// More sub-frames the further the light travels: one per 3 pixels (4..16) at
// high quality, one per 8 pixels (3..8) otherwise.
int32_t SubFrameCount(float travel, bool highQuality) {
  if (highQuality) return std::clamp(FloatToInt(travel * 0.33333334f), 4, 16);
  return std::clamp(FloatToInt(travel * 0.125f), 3, 8);
}
