#include "DrawDiscShaped.h"
#include "engine/RoundDrawing.h"

// A round disc: a fan of 42 vertices on the GPU.
bool DrawDisc(float x, float y, float radius, FrameContext& context, bool elementAtlas, bool hit,
              int32_t entry) {
  static constexpr DiscForm kRound{1, 4.0f, 40, 0.15707963267948966};
  return DrawDiscShaped(kRound, x, y, radius, context, elementAtlas, hit, entry);
}
