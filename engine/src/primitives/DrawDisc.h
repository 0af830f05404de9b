// The two halves of DrawDisc and DrawDiscWide: the forms differ only in the
// horizontal stretch, the CPU's horizontal sample step and the GPU fan.
#pragma once

#include <cstdint>

#include "engine/ProfileUpload.h"
#include "engine/RoundDrawing.h"
#include "records/BridgeTypes.h"

struct DiscForm {
  int32_t stretch;   // box half-width in radii (1 round, 2 wide)
  float columnStep;  // quarter pixels of distance per column (4 round, 2 wide)
  int32_t rimSteps;  // rim vertices - 1 of the fan
  double angleStep;  // radians between rim vertices
};

// A textured fan over the profile's atlas row. False when a GL step failed.
bool DrawDiscGl(FrameContext& context, const DiscForm& form, const DiscPlace& disc,
                const ElementRow& row);
// The profile screened into the frame's pixels, pixel by pixel.
void DrawDiscCpu(const FrameContext& context, const DiscForm& form, const DiscPlace& disc);
