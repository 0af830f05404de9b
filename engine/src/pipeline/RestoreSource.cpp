/*
 * Refills the output from the source before another drawing attempt, widening 16-bit colours to
 * 0..65535 while the CPU path draws.
 */
#include "engine/FrameRender.h"
#include "engine/FrameSetup.h"

HostErr RestoreSource(const SourceRestore& r, const FrameContext& c) {
  if (const HostErr err = CopySourceToOutput(r.in, r.params, r.output); err != kHostErrNone)
    return err;
  if ((r.output->flags & kWorldFlagDeep) && FlareEngine::IsCpuDrawing())
    ScaleDeepRangeUp(r.output->data, r.output->rowBytes, c.width, c.height);
  return kHostErrNone;
}
