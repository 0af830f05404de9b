// The unmultiply step the front ends end a render with.
#include <cstddef>

#include "engine/FrameRender.h"
#include "engine/GlobalData.h"

HostErr UnmultiplyFinishedOutput(HostInData* in, FrameContext& context, const HostWorld* output,
                                 bool rangeDownFirst) {
  // A lock that yields no block leaves no table, which the unmultiply reports.
  auto* global = static_cast<uint8_t*>(in->utils->lockHandle(in->globalData));
  bool ok;
  {
    UnlockHandleGuard guard(in, in->globalData);
    const bool deep = (output->flags & kWorldFlagDeep) != 0;
    if (rangeDownFirst && deep) {
      ScaleDeepRangeDownAndUnmultiply(context);
      ok = true;
    } else {
      ok = UnmultiplyOutput(
          context, global ? global + offsetof(GlobalData, UnmultiplyTable) : nullptr, deep);
    }
  }
  in->utils->unlockHandle(in->globalData);
  return ok ? kHostErrNone : kHostErrInternal;
}
