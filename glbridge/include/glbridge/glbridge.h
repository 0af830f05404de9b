// The exports of libglbridge.so: process-wide GL state shared by every plug-in
// of the family loaded in one process. All names have C linkage.
#pragma once

#include "records/BridgeTypes.h"

struct FlareElement;

#if defined(GLBRIDGE_BUILD)
#define BRG_API extern "C" __attribute__((visibility("default")))
#else
#define BRG_API extern "C"
#endif

// Mode flag ids.
enum BrgFlag : int {
  BRG_WINDOW = 1001,
  BRG_PBUFFER = 1002,
  BRG_GPU = 1003,
  BRG_CPU = 1004,
  BRG_GL_ALPHA = 1005,
  BRG_HOST_ALPHA = 1006,
  BRG_HOST_ARGB = 1007,
  BRG_PACKED_8888 = 1008,
  BRG_READ_BGR = 1009,
  BRG_UPLOAD_BGR = 1010,
  BRG_16BIT = 1011,
  BRG_READ_REVERSED = 1012,
  BRG_RAW_PBUFFER = 1013,
  BRG_SHADERS = 1014,
  BRG_ZERO_SIZE_WINDOW = 1015,
};

// Error texts (the type of a GLU error string).
BRG_API const unsigned char* Gbrg_Error;
BRG_API const unsigned char* Gbrg_NoError;

// State, flags and limits.
BRG_API int brgEnable(int id);
BRG_API int brgDisable(int id);
BRG_API bool brgIsEnabled(int id);
BRG_API int brgGetMaxTexWidth();
BRG_API int brgGetMaxTexHeight();
BRG_API int brgSetMaxTexWidth(int width);
BRG_API int brgSetMaxTexHeight(int height);
BRG_API HINSTANCE brgSetHinstApp(HINSTANCE instance);
BRG_API HWND brgSetHWndPlatform(HWND window);
BRG_API HWND brgSetHWndPreview(HWND window);  // second name of brgSetHWndPlatform
BRG_API HWND brgGetHWndPlatform();
BRG_API HWND brgGetHWndPreview();  // second name of brgGetHWndPlatform
BRG_API HWND brgSetHwndOGL(HWND window);
BRG_API HDC brgSetHdcWindow(HDC dc);
BRG_API HDC brgGetHdcWindow();
BRG_API int brgSetWidthInput(int width);
BRG_API int brgGetWidthInput();
BRG_API int brgSetHeightInput(int height);
BRG_API int brgGetHeightInput();
BRG_API int brgSethViewOffset(int offset);
BRG_API int brgGethViewOffset();
BRG_API int brgSetvViewOffset(int offset);
BRG_API int brgGetvViewOffset();
BRG_API int brgSetRowLengthInput(int length);
BRG_API int brgGetRowLengthInput();
BRG_API int brgSetRowLengthOutput(int length);
BRG_API int brgGetRowLengthOutput();
BRG_API void* brgSetpInput(void* pixels);
BRG_API void* brgGetpInput();

// Start-up, contexts, lock and tear-down.
BRG_API bool brgInitOGLRendering(bool uploadNow);
BRG_API HDC brgGetGLHDC();
BRG_API HGLRC brgGetGLRndCtx();
BRG_API bool brgSetCurrentContext();
BRG_API bool brgSetNullContext();
BRG_API void brgEnterCriticalSection();
BRG_API void brgLeaveCriticalSection();
BRG_API void brgDestroyOGL();
BRG_API bool brgRestartGPU();

// View, full-size quad and swizzle program.
BRG_API bool brgResizeViewing();
BRG_API bool brgDisplayFullSizeImage();
BRG_API bool brgSwapBuffer(HDC dc);
BRG_API void brgClearBuffer();
BRG_API void brgFinish();
BRG_API bool brgTexEnvf_Replace();

// Textures, upload and read-back.
BRG_API unsigned int brgGetTextureName(int index);
BRG_API bool brgUpdateInImageTexture();
BRG_API bool brgReadBackFrameBuffer(int x, int y, int width, int height, void* destination);

// Element-texture caches.
BRG_API void brgSelectCircleSpreadETexs();
BRG_API void brgSelectNonCircleSpreadETexs();
BRG_API void brgInitETexCache();
BRG_API void brgBuildETexID(ETexID* out, const FlareElement* element, const FrameContext* context);
BRG_API bool brgMatchETexID(ETexID id);
BRG_API int brgGetNumOfMatchedETex();
BRG_API int brgSetMaxIndexOfETex(int n, int value);
BRG_API int brgGetMaxIndexOfETex(int n);
BRG_API int brgGetAnUnusedETexNum();
BRG_API int brgSetETexID(int n, ETexID id);
BRG_API void brgUseETexNum(int n);
BRG_API void brgAgeAllETexLists();
