// The pixel buffer and its context: built directly from pbuffer calls (raw
// path) or through a PbufferTarget.
#include <new>

#include "BridgeState.h"
#include "GlState.h"
#include "PbufferTarget.h"
#include "WglConstants.h"

namespace brg {

namespace {

// Builds and tears down the offscreen pixel buffer and its context, by direct window-system calls
// or through a PbufferTarget. Both ways leave their handles in the shared state and the new
// context current. Teardown picks its path by whether a target is stored, not by the flag, so it
// matches the way the buffer was built.
bool CreateRawPbufferContext(int width, int height) {
  BridgeState& s = State();
  GlState& g = GlBridge();
  const WinsysApi& ws = Winsys();
  const int bits = Flag(BRG_16BIT) ? 64 : 32;
  // After an earlier raw creation the pbuffer context may still be current. Going back to the
  // saved pair first keeps the next two lines from saving the pbuffer's own context as the
  // previous one.
  if (g.rawSavedContext != nullptr && !ws.MakeCurrent(g.rawSavedDC, g.rawSavedContext)) return false;
  g.rawSavedContext = ws.GetCurrentContext();
  g.rawSavedDC = ws.GetCurrentDC();
  const int attributes[] = {wgl::kDrawToPbuffer, 1, wgl::kPixelType, wgl::kTypeRgba,
                            wgl::kDoubleBuffer, 0, wgl::kSupportOpenGL, 1,
                            wgl::kRedBits, bits / 4, wgl::kGreenBits, bits / 4,
                            wgl::kBlueBits, bits / 4, wgl::kAlphaBits, bits / 4,
                            wgl::kColorBits, bits, 0};
  int formats[32];
  int count = 0;
  if (!ws.ChoosePixelFormat(g.rawSavedDC, attributes, 32, formats, &count) || count == 0) return false;
  const int noAttributes[] = {0};
  g.pbuffer = ws.CreatePbuffer(g.rawSavedDC, formats[0], width, height, noAttributes);
  if (g.pbuffer == nullptr) return false;
  s.hdcPbuffer = ws.GetPbufferDC(g.pbuffer);
  if (s.hdcPbuffer == nullptr) {
    ws.DestroyPbuffer(g.pbuffer);
    g.pbuffer = nullptr;
    return false;
  }
  s.hglrcPbuffer = ws.CreateContext(s.hdcPbuffer);
  if (s.hglrcPbuffer == nullptr || !ws.MakeCurrent(s.hdcPbuffer, s.hglrcPbuffer)) {
    if (s.hglrcPbuffer != nullptr) ws.DeleteContext(s.hglrcPbuffer);
    ws.ReleasePbufferDC(g.pbuffer, s.hdcPbuffer);
    ws.DestroyPbuffer(g.pbuffer);
    g.pbuffer = nullptr;
    s.hdcPbuffer = nullptr;
    s.hglrcPbuffer = nullptr;
    return false;
  }
  return true;
}

bool CreateTargetPbufferContext(int width, int height) {
  BridgeState& s = State();
  GlState& g = GlBridge();
  // An unmanaged target does not release itself in its destructor, so Release must come before
  // each delete.
  auto* target = new (std::nothrow) PbufferTarget(Flag(BRG_16BIT) ? "float=16 rgba" : "rgba", false);
  if (target != nullptr && target->Create(width, height, false, false)) {
    target->MakeCurrent(nullptr);
    // MakeCurrent returns nothing, so its result is read from this field. It marks the target
    // active even on failure, which is why RestorePrevious below still switches back.
    if (target->lastMakeCurrentOk) {
      // From here the bridge state owns the target; the three handles copied below still belong to
      // it.
      g.target = target;
      g.pbuffer = target->pbuffer;
      s.hdcPbuffer = target->dc;
      s.hglrcPbuffer = target->context;
      return true;
    }
    target->RestorePrevious();
  }
  // A target that failed is released and never used again.
  if (target != nullptr) {
    target->Release();
    delete target;
  }
  g.pbuffer = nullptr;
  s.hdcPbuffer = nullptr;
  s.hglrcPbuffer = nullptr;
  return false;
}

}  // namespace

bool CreatePbufferContext(int width, int height) {
  return Flag(BRG_RAW_PBUFFER) ? CreateRawPbufferContext(width, height)
                               : CreateTargetPbufferContext(width, height);
}

bool DestroyPbufferContext() {
  BridgeState& s = State();
  GlState& g = GlBridge();
  const WinsysApi& ws = Winsys();
  bool ok = true;
  if (g.target != nullptr) {
    // The previous context comes back first, so that the target's context is no longer current
    // when Release deletes it.
    g.target->RestorePrevious();
    g.target->Release();
    delete g.target;
    g.target = nullptr;
  } else {
    // The call stands left of "&& ok", so each cleanup step runs even after an earlier one failed.
    if (s.hglrcPbuffer != nullptr) ok = ws.DeleteContext(s.hglrcPbuffer) && ok;
    if (s.hdcPbuffer != nullptr && g.pbuffer != nullptr) {
      ok = ws.ReleasePbufferDC(g.pbuffer, s.hdcPbuffer) == 1 && ok;
    }
    if (g.pbuffer != nullptr) ok = ws.DestroyPbuffer(g.pbuffer) && ok;
    g.rawSavedContext = nullptr;
    g.rawSavedDC = nullptr;
  }
  s.hglrcPbuffer = nullptr;
  s.hdcPbuffer = nullptr;
  g.pbuffer = nullptr;
  return ok;
}

}  // namespace brg
