/*
 * Sends polygons to a replaceable process-wide sink.
 */
#include "engine/PolygonDrawing.h"

namespace {
PolygonSink gSink = FillPolygon;
}  // namespace

PolygonSink SetPolygonSink(PolygonSink sink) {
  const PolygonSink previous = gSink;
  // Null restores FillPolygon, so SubmitPolygon can call gSink unchecked.
  gSink = sink ? sink : FillPolygon;
  return previous;
}

bool SubmitPolygon(FrameContext& context, const ScanPolygon& polygon, PolygonFill fill) {
  return gSink(context, polygon, fill);
}
