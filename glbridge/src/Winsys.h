// The window-system layer under the bridge: the calls the bridge makes to
// create its GL window, contexts and pixel buffer, shaped like the platform's
// own interface so that start-up follows the same steps on every system. The
// table is replaceable so that a test can record or fail any call.
#pragma once

#include "records/BridgeTypes.h"

namespace brg {

using HPBUFFER = void*;

struct WinsysApi {
  // The GL window: a record only; it is never shown.
  HWND (*CreateWindow)(int x, int y, int width, int height, bool visible, HWND parent);
  bool (*DestroyWindow)(HWND window);
  HWND (*GetParent)(HWND window);
  HDC (*GetDC)(HWND window);
  // Pixel format of a window device context: colour and alpha bits.
  bool (*SetPixelFormat)(HDC dc, int colourBits, int alphaBits);
  // A context for the device context; it shares objects with the context
  // current at the call, if any.
  HGLRC (*CreateContext)(HDC dc);
  bool (*DeleteContext)(HGLRC context);
  // A null context releases whatever is current on the calling thread.
  bool (*MakeCurrent)(HDC dc, HGLRC context);
  HGLRC (*GetCurrentContext)();
  HDC (*GetCurrentDC)();
  bool (*SwapBuffers)(HDC dc);
  // Window-system extension names this layer provides, blank-separated.
  const char* (*GetExtensionsString)(HDC dc);
  void* (*GetProcAddress)(const char* name);
  // Pixel buffers, with the attribute vocabulary of the pbuffer extensions.
  bool (*ChoosePixelFormat)(HDC dc, const int* attributes, int maxFormats, int* formats,
                            int* count);
  int (*GetPixelFormat)(HDC dc);
  HPBUFFER (*CreatePbuffer)(HDC dc, int format, int width, int height, const int* attributes);
  HDC (*GetPbufferDC)(HPBUFFER pbuffer);
  int (*ReleasePbufferDC)(HPBUFFER pbuffer, HDC dc);
  bool (*DestroyPbuffer)(HPBUFFER pbuffer);
  bool (*QueryPbuffer)(HPBUFFER pbuffer, int attribute, int* value);
  bool (*ShareLists)(HGLRC first, HGLRC second);
};

// The layer in use: EGL unless a test has put another in place.
const WinsysApi& Winsys();
// Puts a table in place (null restores EGL); returns the previous one.
const WinsysApi* SetWinsys(const WinsysApi* api);
// The EGL layer, for fakes that pass calls through.
const WinsysApi& EglWinsys();

}  // namespace brg
