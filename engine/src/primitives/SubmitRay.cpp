#include "engine/PixelTarget.h"
#include "engine/RayDrawing.h"
#include "glbridge/glbridge.h"

namespace {
RaySink gSink = DrawRay;
}  // namespace

RaySink SetRaySink(RaySink sink) {
  const RaySink previous = gSink;
  gSink = sink ? sink : DrawRay;
  return previous;
}

bool SubmitRay(FrameContext& context, const Ray& ray) { return gSink(context, ray); }

// The CPU drawing returns at once for a ray whose ends' box, widened by half
// its width and eight pixels, misses the clip rectangle; one more pixel here
// covers the rounding of ends computed inside the box.
bool RaysInBoxDrawNothing(FrameContext& context, float xLo, float yLo, float xHi, float yHi,
                          float width) {
  if (gSink != DrawRay || brgIsEnabled(BRG_GPU)) return false;
  const PixelTarget t = PixelTarget::From(context);
  const float reach = width * 0.5f + 9.0f;
  const bool misses = xHi + reach < static_cast<float>(t.clipLeft) ||
                      xLo - reach > static_cast<float>(t.clipRight) ||
                      yHi + reach < static_cast<float>(t.clipTop) ||
                      yLo - reach > static_cast<float>(t.clipBottom);
  if (misses) rayTextureBound = 1;
  return misses;
}
