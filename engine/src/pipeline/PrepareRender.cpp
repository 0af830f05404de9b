/*
 * Readies engine and output for drawing. PrepareRender settles the GPU or CPU path first, because
 * the deep range step at its end depends on it, then binds the sequence data as the flare block
 * and copies the source layer into the output. On success the block stays in its working order
 * until FinishRender turns it back.
 */
#include <algorithm>
#include <cstring>

#include "HostParams.h"
#include "engine/EntryPoint.h"
#include "engine/FrameSetup.h"
#include "engine/ParamRoles.h"
#include "engine/SequenceData.h"
#include "glbridge/glbridge.h"

bool GpuDeepAvailable = true;

namespace {

constexpr char kNoGlobalsMessage[] = "Flare invoked without globals";

// A rectangle wholly outside the world comes back with right <= left or bottom <= top, so callers
// test for that before using it.
HostRect Intersect(HostRect r, const HostWorld& w) {
  r.left = std::max(r.left, 0);
  r.top = std::max(r.top, 0);
  r.right = std::min(r.right, w.width);
  r.bottom = std::min(r.bottom, w.height);
  return r;
}

}  // namespace

void frame::ReportMissingGlobals(HostOutData* out) {
  // sizeof counts the terminating zero, so the message arrives as a complete C string.
  std::memcpy(out->returnMsg, kNoGlobalsMessage, sizeof kNoGlobalsMessage);
  out->outFlags |= kHostOutFlagDisplayErrorMessage;
}

bool RenderWantsGpu(HostParam* params[], const HostWorld* output) {
  const HostParam* useGpu = frame::ParamOf(params, kRoleUseGpu);
  if (useGpu == nullptr || useGpu->u.checkbox.value == 0 || !GpuAvailable) return false;
  if ((output->flags & kWorldFlagDeep) && !GpuDeepAvailable) return false;
  // A frame the input texture cannot hold goes straight to the CPU.
  const FlareEngine& engine = Engine();
  return output->width <= engine.UsableTextureWidth() && output->height <= engine.UsableTextureHeight();
}

HostErr CopySourceToOutput(HostInData* in, HostParam* params[], HostWorld* output) {
  if (params == nullptr || params[0] == nullptr) return kHostErrInternal;
  HostWorld* source = &params[0]->u.layer.world;
  // The copy must fit both images: a hint spanning -10 to 120 across, with an output 100 wide and
  // a source 60 wide, becomes 0 to 60. An empty result counts as success and copies nothing.
  const HostRect rect = Intersect(Intersect(output->extentHint, *output), *source);
  if (rect.right <= rect.left || rect.bottom <= rect.top) return kHostErrNone;
  return in->utils->copy(in->effectRef, source, output, &rect, &rect);
}

HostErr PrepareRender(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output) {
  FlareEngine& engine = Engine();
  const bool gpuWanted = RenderWantsGpu(params, output);
  if (engine.IsCpuDrawing() && gpuWanted)
    engine.UseGpuAndResetTextures();
  else if (engine.IsGpuDrawing() && !gpuWanted)
    engine.UseCpu();

  if (out->sequenceData == nullptr || *out->sequenceData == nullptr) {
    frame::ReportMissingGlobals(out);
    return kHostErrInternal;
  }
  if (const HostErr err = PrepareSequenceData(in, out); err != kHostErrNone) return err;
  engine.BindFlareBlock(static_cast<FlareBlock*>(*out->sequenceData));
  engine.FlareBlockFromStored();

  // Drawing over pixels the copy did not deliver would return garbage as a
  // result: the block goes back to stored order and the host's error is returned.
  if (const HostErr err = CopySourceToOutput(in, params, output); err != kHostErrNone) {
    engine.FlareBlockToStored();
    return err;
  }
  // Runs after the copy because it rescales the copied pixels in place; FinishRender applies the
  // opposite step under the same test.
  if ((output->flags & kWorldFlagDeep) && engine.IsCpuDrawing()) {
    const FrameSize frame = ComputeFrameSize(in, output);
    ScaleDeepRangeUp(output->data, output->rowBytes, frame.width, frame.height);
  }
  return kHostErrNone;
}
