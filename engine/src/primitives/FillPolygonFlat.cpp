#include "engine/PolygonDrawing.h"
#include "glbridge/glbridge.h"

// Both paths are tested independently; the CPU half runs whatever the GPU
// half did.
bool FillPolygonFlat(const ScanPolygon& polygon, FrameContext& context) {
  bool ok = true;
  if (brgIsEnabled(BRG_GPU)) ok = DrawPolygonGl(polygon, context, false);
  if (brgIsEnabled(BRG_CPU)) FillPolygonFlatCpu(polygon, context);
  return ok;
}
