// One drawing pass over the bound element list.
#include "engine/FlareEngine.h"
#include "engine/SequenceData.h"
#include "glbridge/glbridge.h"

bool FlareEngine::RenderAllElements() {
  if (!frameContext || !elementList) return false;
  if (!BeginFrame()) {
    FreeTexelRow();
    return false;
  }
  // A flare-only sub-frame starts from a cleared GL buffer; on the CPU path the
  // caller hands over a cleared tile.
  if (flareOnly && IsGpuDrawing()) brgClearBuffer();

  const int32_t count = ClampedElementCount(elementList->count);
  for (int32_t i = 0; i < count; ++i) {
    if (progress) {
      const int32_t answer = progress->ReportProgress(i);
      if (answer == kHostErrCancelled) {
        FreeTexelRow();
        return true;
      }
      if (answer != kHostErrNone) {
        FreeTexelRow();
        return false;
      }
    }
    if (!RenderElementAt(i)) {
      FreeTexelRow();
      return false;
    }
  }
  return EndFrame();
}
