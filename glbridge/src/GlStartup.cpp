// Start-up: GL window and context, required extensions, pixel buffer, the
// renderer check for 16-bit work, fixed state, view, textures, caches and the
// swizzle program, then the lock and, if asked, the first upload.
#include <GL/glu.h>

#include "BridgeState.h"
#include "GlExtensions.h"
#include "GlState.h"

namespace brg {

namespace {
// The place of the GL window: the maximised-window size of a 1920 x 1080 screen.
constexpr int kMaximizedWidth = 1936;
constexpr int kMaximizedHeight = 1056;
}  // namespace

GlState& GlBridge() {
  static GlState state{};
  return state;
}

GLenum ColourBuffer(GLenum windowBuffer) {
  GLint framebuffer = 0;
  glGetIntegerv(GL_FRAMEBUFFER_BINDING, &framebuffer);
  return framebuffer != 0 ? GL_COLOR_ATTACHMENT0 : windowBuffer;
}

}  // namespace brg

using brg::Flag;
using brg::State;

BRG_API bool brgInitOGLRendering(bool uploadNow) {
  if (!Flag(BRG_GPU)) return true;
  brg::SetFlag(BRG_SHADERS, !Flag(BRG_RAW_PBUFFER));

  brg::BridgeState& s = State();
  const brg::WinsysApi& ws = brg::Winsys();
  const bool needWindow = s.hwndOGL == nullptr && Flag(BRG_WINDOW);
  const bool needWindowContext = brgGetGLRndCtx() == nullptr && Flag(BRG_WINDOW);
  const bool needPbuffer = brgGetGLRndCtx() == nullptr && Flag(BRG_PBUFFER);
  const bool zeroSize = Flag(BRG_ZERO_SIZE_WINDOW) && !Flag(BRG_RAW_PBUFFER);

  if (needWindow) {
    brg::SetHwndParent(s.hwndPlatform != nullptr ? ws.GetParent(s.hwndPlatform) : nullptr);
    const bool made =
        zeroSize ? brg::CreateOGLWindow(0, 0, 0, 0)
                 : brg::CreateOGLWindow(brg::kMaximizedWidth - s.widthInput - 20,
                                        brg::kMaximizedHeight - s.heightInput - 40, s.widthInput,
                                        s.heightInput);
    if (!made) return false;
  }
  if (needWindowContext) {
    brgSetHdcWindow(ws.GetDC(s.hwndOGL));
    if (!brg::SetupWindowContext()) return false;
  }
  if (!brg::CheckRequiredExtensions()) return false;
  if (needPbuffer && !brg::CreatePbufferContext(s.widthInput, s.heightInput)) return false;
  if (Flag(BRG_16BIT) && !brg::IsNvidiaRenderer()) return false;
  Gbrg_NoError = gluErrorString(GL_NO_ERROR);

  brg::GlState& g = brg::GlBridge();
  if (!g.initialised) {
    if (!brg::ResetGLState()) return false;
    if (!brgResizeViewing()) return false;
    if (!brg::CreateTextures()) return false;
    brgInitETexCache();
    // Without the program 16-bit frames would be drawn in the wrong channel order.
    if (Flag(BRG_SHADERS) && !brg::BuildShaderProgram()) return false;
    g.initialised = true;
  }
  brg::CreateBridgeLock();
  if (uploadNow && !brgUpdateInImageTexture()) return false;
  return true;
}
