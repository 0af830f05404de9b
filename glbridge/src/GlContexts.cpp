// The bridge's contexts: queries, making current and releasing, tear-down and
// restart.
#include <initializer_list>

#include "BridgeState.h"
#include "GlState.h"

using brg::Flag;
using brg::State;

BRG_API HDC brgGetGLHDC() { return Flag(BRG_PBUFFER) ? State().hdcPbuffer : State().hdcWindow; }

BRG_API HGLRC brgGetGLRndCtx() {
  return Flag(BRG_PBUFFER) ? State().hglrcPbuffer : State().hglrcWindow;
}

BRG_API bool brgSetCurrentContext() {
  if (brgGetGLRndCtx() == nullptr) return true;
  const brg::WinsysApi& ws = brg::Winsys();
  brg::BridgeState& s = State();
  if (Flag(BRG_PBUFFER)) {
    const bool valid = s.hglrcPbuffer != nullptr && s.hdcPbuffer != nullptr;
    if (ws.MakeCurrent(s.hdcPbuffer, s.hglrcPbuffer)) return valid;
    // The pixel buffer was lost: build GL anew once and try its new handles.
    if (!brgRestartGPU()) return false;
    return s.hglrcPbuffer != nullptr && s.hdcPbuffer != nullptr &&
           ws.MakeCurrent(s.hdcPbuffer, s.hglrcPbuffer);
  }
  const bool valid = s.hglrcWindow != nullptr && s.hdcWindow != nullptr;
  return ws.MakeCurrent(s.hdcWindow, s.hglrcWindow) && valid;
}

BRG_API bool brgSetNullContext() {
  // Releases whatever the calling thread has current, in either mode.
  const brg::WinsysApi& ws = brg::Winsys();
  if (State().hglrcPbuffer == nullptr && State().hglrcWindow == nullptr &&
      ws.GetCurrentContext() == nullptr) {
    return true;
  }
  return ws.MakeCurrent(brgGetGLHDC(), nullptr);
}

BRG_API void brgDestroyOGL() {
  // Every object of both modes goes, whichever mode the flags name now.
  brg::BridgeState& s = State();
  const brg::WinsysApi& ws = brg::Winsys();
  if (s.hglrcPbuffer != nullptr || brg::GlBridge().pbuffer != nullptr || brg::GlBridge().target != nullptr) {
    brg::DestroyPbufferContext();
  }
  if (s.hglrcWindow != nullptr) {
    ws.DeleteContext(s.hglrcWindow);
    s.hglrcWindow = nullptr;
  }
  brg::DestroyOGLWindow();
  if (ws.GetCurrentContext() != nullptr) ws.MakeCurrent(nullptr, nullptr);
  brg::GlBridge().initialised = false;
}

BRG_API bool brgRestartGPU() {
  brgDestroyOGL();
  const bool deep = brgIsEnabled(BRG_16BIT);
  brgDisable(BRG_CPU);
  for (int id : {BRG_GPU, BRG_WINDOW, BRG_PBUFFER, BRG_GL_ALPHA, BRG_HOST_ALPHA, BRG_HOST_ARGB}) {
    brgEnable(id);
  }
  for (int id : {BRG_UPLOAD_BGR, BRG_READ_BGR, BRG_READ_REVERSED, BRG_PACKED_8888}) {
    deep ? brgDisable(id) : brgEnable(id);
  }
  // The pixel buffer only ever holds frames the input texture can take.
  const int glMax = brg::GlBridge().glMaxTextureSize;
  brgSetWidthInput(UsableTextureSide(brgGetMaxTexWidth(), glMax));
  brgSetHeightInput(UsableTextureSide(brgGetMaxTexHeight(), glMax));
  brgSetpInput(nullptr);
  return brgInitOGLRendering(false);
}
