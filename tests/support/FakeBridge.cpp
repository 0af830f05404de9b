#include "FakeBridge.h"

#include <string>

#include "glbridge/glbridge.h"

namespace {
FakeBridge gBridge;

void Log(const std::string& entry) { gBridge.log.push_back(entry); }
std::string Arg(const char* name, long long value) { return std::string(name) + "(" + std::to_string(value) + ")"; }
bool InRange(int id) { return id >= BRG_WINDOW && id <= BRG_ZERO_SIZE_WINDOW; }
}  // namespace

FakeBridge& Bridge() { return gBridge; }

void FakeBridge::Reset() { *this = FakeBridge{}; SetFlag(BRG_CPU, true); SetFlag(BRG_READ_BGR, true);
  SetFlag(BRG_UPLOAD_BGR, true); SetFlag(BRG_READ_REVERSED, true); }

std::vector<std::string> FakeBridge::Calls(const std::string& prefix) const {
  std::vector<std::string> out;
  for (const std::string& entry : log)
    if (entry.compare(0, prefix.size(), prefix) == 0) out.push_back(entry);
  return out;
}

extern "C" {
int brgEnable(int id) {
  Log(Arg("enable", id));
  if (!InRange(id)) return 0;
  gBridge.SetFlag(id, true);
  return id - 1001;
}
int brgDisable(int id) {
  Log(Arg("disable", id));
  if (!InRange(id)) return 0;
  gBridge.SetFlag(id, false);
  return id - 1001;
}
bool brgIsEnabled(int id) { return InRange(id) && gBridge.Flag(id); }
int brgGetMaxTexWidth() { return gBridge.maxWidth; }
int brgGetMaxTexHeight() { return gBridge.maxHeight; }
int brgSetMaxTexWidth(int w) { Log(Arg("setMaxWidth", w)); return gBridge.maxWidth = w; }
int brgSetMaxTexHeight(int h) { Log(Arg("setMaxHeight", h)); return gBridge.maxHeight = h; }
HINSTANCE brgSetHinstApp(HINSTANCE instance) { Log("setHinst"); return instance; }
int brgSetWidthInput(int w) {
  Log(Arg("setWidthInput", w));
  gBridge.rowLengthInput = gBridge.rowLengthOutput = w;
  return gBridge.widthInput = w;
}
int brgGetWidthInput() { return gBridge.widthInput; }
int brgSetHeightInput(int h) { Log(Arg("setHeightInput", h)); return gBridge.heightInput = h; }
int brgGetHeightInput() { return gBridge.heightInput; }
int brgSethViewOffset(int o) { Log(Arg("setHOffset", o)); return gBridge.hOffset = o; }
int brgSetvViewOffset(int o) { Log(Arg("setVOffset", o)); return gBridge.vOffset = o; }
int brgSetRowLengthInput(int n) { Log(Arg("setRowLengthInput", n)); return gBridge.rowLengthInput = n; }
int brgSetRowLengthOutput(int n) { Log(Arg("setRowLengthOutput", n)); return gBridge.rowLengthOutput = n; }
void* brgSetpInput(void* p) { Log(p ? "setpInput(pixels)" : "setpInput(null)"); return gBridge.pInput = p; }

bool brgInitOGLRendering(bool upload) {
  Log(Arg("init", upload));
  if (!gBridge.Flag(BRG_GPU)) return true;
  if (gBridge.initResult) gBridge.context = true;
  return gBridge.initResult;
}
HDC brgGetGLHDC() { return gBridge.context ? reinterpret_cast<HDC>(0x1) : nullptr; }
HGLRC brgGetGLRndCtx() { return gBridge.context ? reinterpret_cast<HGLRC>(0x1) : nullptr; }
bool brgSetCurrentContext() { Log("setCurrentContext"); return true; }
bool brgSetNullContext() { Log("setNullContext"); return true; }
void brgEnterCriticalSection() { Log("enterLock"); ++gBridge.lockDepth; }
void brgLeaveCriticalSection() { Log("leaveLock"); --gBridge.lockDepth; }
void brgDestroyOGL() { Log("destroy"); gBridge.context = false; }

bool brgResizeViewing() { Log("resizeViewing"); return gBridge.resizeResult; }
bool brgDisplayFullSizeImage() { Log("displayFullSize"); return gBridge.displayResult; }
bool brgSwapBuffer(HDC) { Log("swap"); return gBridge.swapResult; }
void brgClearBuffer() { Log("clear"); }
bool brgTexEnvf_Replace() { Log("texEnvReplace"); return gBridge.texEnvResult; }
bool brgUpdateInImageTexture() { Log("upload"); return gBridge.uploadResult; }
bool brgReadBackFrameBuffer(int x, int y, int w, int h, void*) {
  Log("readBack(" + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(w) + "," +
      std::to_string(h) + ")");
  return gBridge.readBackResult;
}
void brgInitETexCache() { Log("initETexCache"); }
void brgAgeAllETexLists() { Log("ageETex"); }
}
