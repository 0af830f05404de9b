#include "engine/PolygonDrawing.h"

void FillPolygonCpu(FrameContext& context, const ScanPolygon& polygon, PolygonFill fill) {
  if (fill == PolygonFill::kFlat)
    FillPolygonFlatCpu(context, polygon);
  else
    FillPolygonGouraudCpu(context, polygon);
}
