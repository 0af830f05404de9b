// The drawing of a single-element plug-in's flare, then the optional
// unmultiply of the finished output.
#include <cstddef>

#include "elements/ElementFrontEnd.h"
#include "engine/EntryPoint.h"
#include "engine/FrameRender.h"
#include "engine/FrameSetup.h"
#include "engine/GlobalData.h"

HostErr RenderElementFlare(HostInData* in, HostOutData* out, HostParam* params[],
                           HostWorld* output, bool addAngle, bool unmultiply) {
  FrameContext context{};
  HostErr err = SetupFrameContext(context, in, out, params, output, addAngle, false);
  if (err != kHostErrNone) {
    Engine().FlareBlockToStored();
    return err;
  }
  const HostErr r = RenderFlare(in, out, params, output, context, addAngle);
  FinishRender(in, out, output, context);
  if (r != kHostErrNone || !unmultiply) return r;

  // A lock that yields no block leaves no table, which the unmultiply reports.
  auto* global = static_cast<uint8_t*>(in->utils->lockHandle(in->globalData));
  bool ok;
  {
    UnlockHandleGuard guard(in, in->globalData);
    ok = UnmultiplyOutput(context, global ? global + offsetof(GlobalData, UnmultiplyTable)
                                          : nullptr,
                          (output->flags & kWorldFlagDeep) != 0);
  }
  in->utils->unlockHandle(in->globalData);
  return ok ? kHostErrNone : kHostErrInternal;
}
