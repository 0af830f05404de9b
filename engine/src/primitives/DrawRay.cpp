#include "engine/RayDrawing.h"
#include "glbridge/glbridge.h"

namespace {
RaySink gSink = DrawRay;
}  // namespace

bool DrawRay(FrameContext& context, const Ray& ray) {
  bool result = true;
  if (brgIsEnabled(BRG_GPU)) result = DrawRayGl(context, ray);
  if (brgIsEnabled(BRG_CPU)) DrawRayCpu(context, ray);
  rayTextureBound = 1;
  return result;
}

RaySink SetRaySink(RaySink sink) {
  const RaySink previous = gSink;
  gSink = sink ? sink : DrawRay;
  return previous;
}

bool SubmitRay(FrameContext& context, const Ray& ray) { return gSink(context, ray); }
