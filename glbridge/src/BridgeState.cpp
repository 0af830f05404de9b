// Mode flags, limits, input description and platform-handle setters.
#include "BridgeState.h"

#include <GL/gl.h>
#include <GL/glu.h>

namespace brg {

namespace {
// The empty braces zero all flags, sizes, offsets and handles, so just the non-zero defaults are
// set here: CPU mode, BGR read-back and upload, reversed reading and the 2048 texture limits.
BridgeState MakeInitialState() {
  BridgeState s{};
  s.flags[BRG_CPU - kFirstFlag] = 1;
  s.flags[BRG_READ_BGR - kFirstFlag] = 1;
  s.flags[BRG_UPLOAD_BGR - kFirstFlag] = 1;
  s.flags[BRG_READ_REVERSED - kFirstFlag] = 1;
  s.maxTexWidth = 2048;
  s.maxTexHeight = 2048;
  return s;
}
}  // namespace

// The local static is built on the first call, so initialisers of other globals can use the state
// during loading. Construction happens once even with several threads, but later reads and writes
// take no lock here.
BridgeState& State() {
  static BridgeState state = MakeInitialState();
  return state;
}

HWND SetHwndParent(HWND window) { return State().hwndParent = window; }

}  // namespace brg

using brg::State;

// The "no error" text is known without a context, so it is there from load on:
// a caller comparing against it before the first start-up sees a real text.
const unsigned char* Gbrg_Error = nullptr;
const unsigned char* Gbrg_NoError = gluErrorString(GL_NO_ERROR);

namespace {
// id - 1001, wrapping instead of overflowing for ids near the int limits.
int FlagOffset(int id) { return static_cast<int>(static_cast<uint32_t>(id) - uint32_t{brg::kFirstFlag}); }
}  // namespace

// The offset comes back even for an unknown id, which changes no flag: 1001 gives 0, 1015 gives 14
// and 1000 gives -1. Flags are independent, so enabling BRG_GPU leaves BRG_CPU as it was.
BRG_API int brgEnable(int id) {
  brg::SetFlag(id, true);
  return FlagOffset(id);
}

BRG_API int brgDisable(int id) {
  brg::SetFlag(id, false);
  return FlagOffset(id);
}

// An id outside the flag range reads as false.
BRG_API bool brgIsEnabled(int id) { return brg::Flag(id); }

BRG_API int brgGetMaxTexWidth() { return State().maxTexWidth; }
BRG_API int brgGetMaxTexHeight() { return State().maxTexHeight; }
// The limit is stored unchecked, zero and negative values included, and returned as the new value.
BRG_API int brgSetMaxTexWidth(int width) { return State().maxTexWidth = width; }
BRG_API int brgSetMaxTexHeight(int height) { return State().maxTexHeight = height; }

BRG_API HINSTANCE brgSetHinstApp(HINSTANCE instance) { return State().hinstApp = instance; }
BRG_API HWND brgSetHWndPlatform(HWND window) { return State().hwndPlatform = window; }
// An alias is a second symbol for the same function. Its target must be defined in this source
// file under exactly that symbol name, which the C linkage provides.
BRG_API HWND brgSetHWndPreview(HWND window) __attribute__((alias("brgSetHWndPlatform")));
BRG_API HWND brgGetHWndPlatform() { return State().hwndPlatform; }
BRG_API HWND brgGetHWndPreview() __attribute__((alias("brgGetHWndPlatform")));
BRG_API HWND brgSetHwndOGL(HWND window) { return State().hwndOGL = window; }
BRG_API HDC brgSetHdcWindow(HDC dc) { return State().hdcWindow = dc; }
BRG_API HDC brgGetHdcWindow() { return State().hdcWindow; }

// Also resets both row lengths to the width, so a caller with padded rows must set them after this
// call. Width 1920 followed by row length 2048 keeps 2048; the other order leaves 1920.
BRG_API int brgSetWidthInput(int width) {
  State().rowLengthInput = width;
  State().rowLengthOutput = width;
  return State().widthInput = width;
}
BRG_API int brgGetWidthInput() { return State().widthInput; }
// Unlike the width setter, this changes no other field.
BRG_API int brgSetHeightInput(int height) { return State().heightInput = height; }
BRG_API int brgGetHeightInput() { return State().heightInput; }
BRG_API int brgSethViewOffset(int offset) { return State().hViewOffset = offset; }
BRG_API int brgGethViewOffset() { return State().hViewOffset; }
BRG_API int brgSetvViewOffset(int offset) { return State().vViewOffset = offset; }
BRG_API int brgGetvViewOffset() { return State().vViewOffset; }
BRG_API int brgSetRowLengthInput(int length) { return State().rowLengthInput = length; }
BRG_API int brgGetRowLengthInput() { return State().rowLengthInput; }
BRG_API int brgSetRowLengthOutput(int length) { return State().rowLengthOutput = length; }
BRG_API int brgGetRowLengthOutput() { return State().rowLengthOutput; }
// Stores the pointer alone and copies no pixels, so the buffer has to outlive whatever later reads
// it through pInput.
BRG_API void* brgSetpInput(void* pixels) { return State().pInput = pixels; }
BRG_API void* brgGetpInput() { return State().pInput; }
