// The one implementation behind DrawDisc and DrawDiscWide: they differ only in
// the horizontal stretch, the CPU's horizontal sample step and the fan.
#pragma once

#include <cstdint>

#include "records/BridgeTypes.h"

struct DiscForm {
  int32_t stretch;   // box half-width in radii (1 round, 2 wide)
  float columnStep;  // quarter pixels of distance per column (4 round, 2 wide)
  int32_t rimSteps;  // rim vertices - 1 of the fan
  double angleStep;  // radians between rim vertices
};

bool DrawDiscShaped(const DiscForm& form, float x, float y, float radius, FrameContext& context,
                    bool elementAtlas, bool hit, int32_t entry);
