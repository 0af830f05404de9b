#include "HostParams.h"
#include "engine/FrameRender.h"
#include "engine/FrameSetup.h"

HostErr FinishRender(HostInData* in, HostOutData*, HostWorld* output, FrameContext& context) {
  FlareEngine& engine = Engine();
  if ((output->flags & kWorldFlagDeep) && FlareEngine::IsCpuDrawing())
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
  return kHostErrNone;
}
