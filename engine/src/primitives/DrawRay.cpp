#include "engine/RayDrawing.h"
#include "glbridge/glbridge.h"

namespace {
RaySink gSink = DrawRay;
}  // namespace

bool DrawRay(const Ray& ray, FrameContext& context) {
  bool result = true;
  if (brgIsEnabled(BRG_GPU)) result = DrawRayGl(ray, context);
  if (brgIsEnabled(BRG_CPU)) RasteriseRay(ray, context);
  rayTextureBound = 1;
  return result;
}

RaySink SetRaySink(RaySink sink) {
  const RaySink previous = gSink;
  gSink = sink ? sink : DrawRay;
  return previous;
}

bool SubmitRay(const Ray& ray, FrameContext& context) { return gSink(ray, context); }
