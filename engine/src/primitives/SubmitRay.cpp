/*
 * Sends rays to a replaceable sink; null restores DrawRay, so gSink stays callable.
 */
#include "engine/RayDrawing.h"

namespace {
RaySink gSink = DrawRay;
}  // namespace

RaySink SetRaySink(RaySink sink) {
  const RaySink previous = gSink;
  gSink = sink ? sink : DrawRay;
  return previous;
}

bool SubmitRay(FrameContext& context, const Ray& ray) { return gSink(context, ray); }

