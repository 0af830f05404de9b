#include "RayClipBox.h"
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

// One pixel of slack beyond the CPU drawing's own test covers the rounding of
// ends computed inside the box.
bool RaysInBoxDrawNothing(FrameContext& context, float xLo, float yLo, float xHi, float yHi,
                          float width) {
  if (gSink != DrawRay || brgIsEnabled(BRG_GPU)) return false;
  const bool misses =
      RayBoxMissesClip(PixelTarget::From(context), xLo, yLo, xHi, yHi, width, 1.0f);
  if (misses) rayTextureBound = 1;
  return misses;
}
