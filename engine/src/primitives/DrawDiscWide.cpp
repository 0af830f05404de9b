#include "DrawDiscShaped.h"
#include "engine/RoundDrawing.h"

// A disc twice as wide as high: a fan of 50 vertices on the GPU.
bool DrawDiscWide(float x, float y, float radius, FrameContext& context, bool elementAtlas,
                  bool hit, int32_t entry) {
  static constexpr DiscForm kWide{2, 2.0f, 48, 0.1308996938995747};
  return DrawDiscShaped(kWide, x, y, radius, context, elementAtlas, hit, entry);
}
