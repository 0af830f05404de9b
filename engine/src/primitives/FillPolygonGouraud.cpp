#include "engine/PolygonDrawing.h"
#include "glbridge/glbridge.h"

// Both paths are tested independently; the CPU half runs whatever the GPU
// half did.
bool FillPolygonGouraud(const ScanPolygon& polygon, FrameContext& context) {
  bool ok = true;
  if (brgIsEnabled(BRG_GPU)) ok = DrawPolygonGl(polygon, context, true);
  if (brgIsEnabled(BRG_CPU)) FillPolygonGouraudCpu(polygon, context);
  return ok;
}
