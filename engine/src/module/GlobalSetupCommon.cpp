// The global setup shared by every plug-in: settings, global data, version and
// flags, GL start-up and allocation hooks.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/EntryPoint.h"
#include "engine/GlobalData.h"
#include "engine/SettingsFile.h"
#include "glbridge/glbridge.h"

namespace {

void* PlainAlloc(uint32_t size) { return std::malloc(size); }
void PlainFree(void* block) { std::free(block); }

// The folder of the plug-in file (up to and including its last separator)
// followed by the settings file's name.
std::string SettingsPath(const char* pluginPath) {
  const std::string path(pluginPath);
  const size_t cut = path.find_last_of("\\/");
  const std::string folder = cut == std::string::npos ? std::string() : path.substr(0, cut + 1);
  return folder + kSettingsFileName;
}

// A texture side from the settings file: a power of two up to 2^30 that is
// not the current limit.
bool AcceptedTextureSide(int64_t value, int currentWidth) {
  if (value < 1 || value > (int64_t{1} << 30)) return false;
  if (value == currentWidth) return false;
  return (value & (value - 1)) == 0;
}

void ApplySettings(const char* pluginPath) {
  const SettingsFile settings(SettingsPath(pluginPath));
  if (!settings.Exists()) return;
  const int64_t side = settings.GetInt(kMaxTextureKey);
  if (!AcceptedTextureSide(side, brgGetMaxTexWidth())) return;
  Engine().SetMaxTextureWidth(static_cast<int>(side));
  Engine().SetMaxTextureHeight(static_cast<int>(side));
}

// A texture limit beyond what the GL bridge can use is said once per process:
// frames are held to the usable side, so a larger setting only means that
// bigger frames are drawn on the CPU.
void ReportUnusableTextureLimit(const FlareEngine& engine) {
  static bool reported = false;
  const int width = brgGetMaxTexWidth(), height = brgGetMaxTexHeight();
  const int usableWidth = engine.UsableTextureWidth(), usableHeight = engine.UsableTextureHeight();
  if (reported || (width <= usableWidth && height <= usableHeight)) return;
  reported = true;
  std::fprintf(stderr,
               "%s: %s %d is more than the GL bridge can use; frames up to %dx%d are drawn on the GPU, "
               "larger ones on the CPU\n",
               kSettingsFileName, kMaxTextureKey, width > height ? width : height, usableWidth, usableHeight);
}

HostErr CreateGlobalData(HostInData* in, HostOutData* out) {
  const HostUtilCallbacks* utils = in->utils;
  HostHandle handle = utils->newHandle(kGlobalDataSize);
  if (!handle) return kHostErrOutOfMemory;
  auto* data = static_cast<GlobalData*>(utils->lockHandle(handle));
  if (!data) {
    utils->disposeHandle(handle);
    return kHostErrOutOfMemory;
  }
  BuildScreenTable(data->ScreenTable);
  BuildUnmultiplyTable(data->UnmultiplyTable);
  utils->unlockHandle(handle);
  out->globalData = handle;
  return kHostErrNone;
}

}  // namespace

HostErr GlobalSetupCommon(HostInData* in, HostOutData* out, HostParam*[], HostWorld*) {
  FlareEngine& engine = Engine();
  engine.DisableRawPbuffer();
  engine.SetHiddenGlWindow(true);

  char pluginPath[260] = {};
  const HostErr pathErr = in->utils->getPlatformData(in->effectRef, kPlatformPluginPath, pluginPath);
  if (pathErr != kHostErrNone) return pathErr;
  pluginPath[sizeof pluginPath - 1] = 0;  // the host may fill all 260 bytes
  ApplySettings(pluginPath);

  if (!out->globalData) {
    const HostErr err = CreateGlobalData(in, out);
    if (err != kHostErrNone) return err;
  }

  out->version = kPluginVersion;
  out->outFlags |= kPluginOutFlags;

  if (!engine.InitGpu()) {
    engine.BindFrameContext(nullptr);
    engine.UseCpu();
    GpuAvailable = false;
  } else {
    ReportUnusableTextureLimit(engine);
  }

  engine.alloc = PlainAlloc;
  engine.zeroAlloc = AllocZeroed;
  engine.free = PlainFree;
  return kHostErrNone;
}
