// The drawing of a single-element plug-in's flare, then the optional
// unmultiply of the finished output.
#include "elements/ElementFrontEnd.h"
#include "engine/EntryPoint.h"
#include "engine/FrameRender.h"
#include "engine/FrameSetup.h"

HostErr RenderElementFlare(HostInData* in, HostOutData* out, HostParam* params[],
                           HostWorld* output, bool addAngle, bool unmultiply) {
  FrameContext context{};
  HostErr err = SetupFrameContext(context, in, out, params, output, addAngle, false);
  if (err != kHostErrNone) {
    Engine().FlareBlockToStored();
    return err;
  }
  const HostErr r = RenderFlare(in, out, params, output, context, addAngle);
  return FinishRenderAndUnmultiply(in, out, output, context, r, unmultiply);
}
