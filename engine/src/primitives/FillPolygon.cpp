#include "engine/PolygonDrawing.h"
#include "glbridge/glbridge.h"

// Both paths are tested independently; the CPU half runs whatever the GPU
// half did.
bool FillPolygon(FrameContext& context, const ScanPolygon& polygon, PolygonFill fill) {
  bool ok = true;
  if (brgIsEnabled(BRG_GPU)) ok = FillPolygonGl(context, polygon, fill);
  if (brgIsEnabled(BRG_CPU)) FillPolygonCpu(context, polygon, fill);
  return ok;
}
