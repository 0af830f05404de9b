#include "engine/PolygonDrawing.h"

namespace {

bool Fill(const ScanPolygon& polygon, PolygonFill fill, FrameContext& context) {
  return fill == PolygonFill::kFlat ? FillPolygonFlat(polygon, context)
                                    : FillPolygonGouraud(polygon, context);
}

PolygonSink gSink = Fill;

}  // namespace

PolygonSink SetPolygonSink(PolygonSink sink) {
  const PolygonSink previous = gSink;
  gSink = sink ? sink : Fill;
  return previous;
}

bool SubmitPolygon(const ScanPolygon& polygon, PolygonFill fill, FrameContext& context) {
  return gSink(polygon, fill, context);
}
