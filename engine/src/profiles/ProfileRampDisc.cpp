#include "ProfileStore.h"
#include "engine/RadialProfile.h"

// A solid disc with a linear edge of `edge` samples (at least 4).
void ProfileRampDisc(FrameContext& context, float radius, ProfileLevels levels, ProfileMode mode,
                     int16_t edge) {
  profile::LinearEdgeShape(context, radius, 2.0f, levels, mode, edge,
                           [](float i, float n, float e) { return std::max(0.0f, i - (n - e)); });
}
