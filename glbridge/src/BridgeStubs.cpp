// Exports whose GL work is not in place yet: each does the safe minimum, and
// start-up with the GPU flag set reports that GL cannot start.
#include "BridgeState.h"

// Answers the bridge's exports with fixed results and makes no GL call. Start-up succeeds only
// while BRG_GPU is clear; the handle getters give null, and drawing, upload and read-back report
// false. Making a context current or releasing it reports true, as there is nothing to switch.
// Nothing is stored between calls.
BRG_API bool brgInitOGLRendering(bool) { return !brg::Flag(BRG_GPU); }
BRG_API HDC brgGetGLHDC() { return nullptr; }
BRG_API HGLRC brgGetGLRndCtx() { return nullptr; }
BRG_API bool brgSetCurrentContext() { return true; }
BRG_API bool brgSetNullContext() { return true; }
BRG_API void brgEnterCriticalSection() {}
BRG_API void brgLeaveCriticalSection() {}
BRG_API void brgDestroyOGL() {}
BRG_API bool brgRestartGPU() { return false; }

BRG_API bool brgResizeViewing() { return false; }
BRG_API bool brgDisplayFullSizeImage() { return false; }
BRG_API bool brgSwapBuffer(HDC) { return false; }
BRG_API void brgClearBuffer() {}
BRG_API void brgFinish() {}
BRG_API bool brgTexEnvf_Replace() { return false; }

BRG_API unsigned int brgGetTextureName(int) { return 0; }
BRG_API bool brgUpdateInImageTexture() { return false; }
BRG_API bool brgReadBackFrameBuffer(int, int, int, int, void*) { return false; }

BRG_API void brgSelectCircleSpreadETexs() {}
BRG_API void brgSelectNonCircleSpreadETexs() {}
BRG_API void brgInitETexCache() {}
// Ignores the element and the frame, so different inputs yield the same value-initialised key.
BRG_API void brgBuildETexID(ETexID* out, const FlareElement*, const FrameContext*) {
  if (out != nullptr) *out = ETexID{};
}
BRG_API bool brgMatchETexID(ETexID) { return false; }
// -1 means no match, in step with brgMatchETexID.
BRG_API int brgGetNumOfMatchedETex() { return -1; }
// Echoes the value without storing it.
BRG_API int brgSetMaxIndexOfETex(int, int value) { return value; }
BRG_API int brgGetMaxIndexOfETex(int) { return 0; }
BRG_API int brgGetAnUnusedETexNum() { return 0; }
BRG_API void brgSetETexID(int, ETexID) {}
BRG_API void brgUseETexNum(int) {}
BRG_API void brgAgeAllETexLists() {}
