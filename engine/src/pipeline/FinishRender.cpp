#include "HostParams.h"
#include "engine/FrameRender.h"
#include "engine/FrameSetup.h"

namespace {

// FinishRender, with the range rule left out when the unmultiply that
// follows applies it.
void FinishRenderSteps(HostInData* in, HostWorld* output, FrameContext& context, bool rangeDown) {
  FlareEngine& engine = Engine();
  if (rangeDown && (output->flags & kWorldFlagDeep) && FlareEngine::IsCpuDrawing())
    ScaleDeepRangeDown(output->data, output->rowBytes, context.width, context.height);
  if (context.profileR != nullptr) {
    frame::Release(context.profileR);
    context.profileR = context.profileG = context.profileB = context.profileScratch = nullptr;
    context.profile16R = context.profile16G = context.profile16B = context.profile16Scratch = nullptr;
  }
  // The screen table is the locked global data: locked by SetupFrameContext.
  if (context.screenTable != nullptr && in->globalData != nullptr) {
    in->utils->unlockHandle(in->globalData);
    context.screenTable = nullptr;
  }
  engine.FlareBlockToStored();
}

}  // namespace

HostErr FinishRender(HostInData* in, HostOutData*, HostWorld* output, FrameContext& context) {
  FinishRenderSteps(in, output, context, true);
  return kHostErrNone;
}

HostErr FinishRenderAndUnmultiply(HostInData* in, HostOutData*, HostWorld* output,
                                  FrameContext& context, HostErr rendered, bool unmultiply) {
  const bool unmultiplied = rendered == kHostErrNone && unmultiply;
  // The range rule goes into the unmultiply's pass over the same pixels.
  const bool fused = unmultiplied && (output->flags & kWorldFlagDeep) &&
                     FlareEngine::IsCpuDrawing() && context.pixels == output->data &&
                     context.rowBytes == output->rowBytes;
  FinishRenderSteps(in, output, context, !fused);
  if (!unmultiplied) return rendered;
  return UnmultiplyFinishedOutput(in, context, output, fused);
}
