// Reading the render's parameters by role and checking parameters out and in
// through the host's callbacks.
#pragma once

#include <cstdint>

#include "engine/DeclaredRanges.h"
#include "engine/FrameSetup.h"
#include "host/api/HostApi.h"

namespace frame {

// The render's record of a role, or null when the plug-in has no such parameter.
inline HostParam* ParamOf(HostParam* params[], int role) {
  const int32_t index = RoleIndex(role);
  return index < 0 || params == nullptr ? nullptr : params[index];
}

// A checked-out slider comes back held to its declared range.
inline HostErr Checkout(HostInData* in, int32_t index, int32_t time, HostParam* out) {
  const HostErr err = in->inter.checkoutParam(in->effectRef, index, time, in->timeStep, in->timeScale, out);
  if (err == kHostErrNone) ClampToDeclaredRange(index, out);
  return err;
}
inline HostErr Checkin(HostInData* in, HostParam* param) {
  return in->inter.checkinParam(in->effectRef, param);
}

// The next frame time: min(current + one frame, total), without overflow.
inline int32_t NextFrameTime(const HostInData* in) {
  const int64_t t = int64_t{in->currentTime} + in->timeStep;
  return static_cast<int32_t>(t < in->totalTime ? t : in->totalTime);
}

// A world whose pixels can be read: data present, a positive size and rows
// long enough for its width at its depth.
inline bool HasPixels(const HostWorld& w) {
  const int64_t bpp = (w.flags & kWorldFlagDeep) ? 8 : 4;
  return w.data != nullptr && w.width > 0 && w.height > 0 && w.rowBytes >= w.width * bpp;
}

// "Flare invoked without globals" with the display flag.
void ReportMissingGlobals(HostOutData* out);

// Plain allocation and release through the engine's hooks (the C library's
// before the first global setup installs them).
void* PlainAlloc(uint64_t size);
void* ZeroAlloc(uint64_t size);
void Release(void* block);

}  // namespace frame
