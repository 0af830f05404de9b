// The GL window record and its context.
#include "BridgeState.h"
#include "GlState.h"

namespace brg {

// Opens and closes the GL window held in the shared state and gives its device context a rendering
// context. Creation leaves an existing window alone, and a window made in pbuffer mode is hidden
// and has no parent. The context step needs hdcWindow to be set already.
bool CreateOGLWindow(int x, int y, int width, int height) {
  if (!Flag(BRG_WINDOW)) return false;
  BridgeState& s = State();
  if (s.hwndOGL != nullptr) return true;
  const bool hidden = Flag(BRG_PBUFFER);
  s.hwndOGL = Winsys().CreateWindow(x, y, width, height, !hidden, hidden ? nullptr : s.hwndParent);
  return s.hwndOGL != nullptr;
}

bool SetupWindowContext() {
  if (!Flag(BRG_GPU)) {
    brgDestroyOGL();
    return false;
  }
  BridgeState& s = State();
  const WinsysApi& ws = Winsys();
  const bool deep = Flag(BRG_16BIT);
  // Deep mode asks for 48 colour bits and 16 alpha bits, otherwise 24 and 8; without BRG_GL_ALPHA
  // alpha is 0.
  const int alphaBits = Flag(BRG_GL_ALPHA) ? (deep ? 16 : 8) : 0;
  if (!ws.SetPixelFormat(s.hdcWindow, deep ? 48 : 24, alphaBits)) return false;
  if (s.hglrcWindow != nullptr) {
    // A window context left by a start-up that failed later on: replace it.
    ws.DeleteContext(s.hglrcWindow);
    s.hglrcWindow = nullptr;
  }
  s.hglrcWindow = ws.CreateContext(s.hdcWindow);
  if (s.hglrcWindow == nullptr) return false;
  return ws.MakeCurrent(s.hdcWindow, s.hglrcWindow);
}

bool DestroyOGLWindow() {
  BridgeState& s = State();
  if (s.hwndOGL == nullptr) return true;
  HWND window = s.hwndOGL;
  s.hwndOGL = nullptr;
  s.hdcWindow = nullptr;
  return Winsys().DestroyWindow(window);
}

}  // namespace brg
