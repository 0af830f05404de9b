// The host's one call into the module: the command table and the GL bracket
// around the commands that draw or show a dialog.
#include "engine/DeclaredRanges.h"
#include "engine/EntryPoint.h"
#include "engine/SequenceData.h"
#include "glbridge/glbridge.h"

HINSTANCE ModuleInstance = nullptr;
HWND HostMainWindow = nullptr;
bool GpuAvailable = true;

namespace {

// Enters the bridge's lock with the GL context current; leaves in reverse.
struct GlBracket {
  // The lock comes first because the context is made current under it; the destructor gives up the
  // context before the lock, so the next thread finds it free.
  GlBracket() {
    brgEnterCriticalSection();
    brgSetCurrentContext();
  }
  ~GlBracket() {
    brgSetNullContext();
    brgLeaveCriticalSection();
  }
  // A copy would run the destructor twice and leave the lock twice.
  GlBracket(const GlBracket&) = delete;
  GlBracket& operator=(const GlBracket&) = delete;
};

HostErr GlobalSetup(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output) {
  // Stays null if the host does not fill it in.
  HWND window = nullptr;
  in->utils->getPlatformData(in->effectRef, kPlatformMainWindow, &window);
  // Stored before the hook runs, so the hook can already use the window.
  HostMainWindow = window;
  const HostErr err = kPluginHooks.globalSetup(in, out, params, output);
  if (err != kHostErrNone) return err;
  // Leaves no GL context current on this thread after setup; GlBracket makes it current again for
  // each command that needs it.
  brgSetNullContext();
  return kHostErrNone;
}

// The host's add-parameter callback, watched while the params setup runs so
// that the engine knows every slider's declared range.
struct ParamsSetupWatch {
  // The callback type has no room for user data, so the real callback and the counter are static.
  // ParamsSetup must set both before the hook runs.
  static inline HostErr (*hostAdd)(HostEffectRef, int32_t, HostParam*) = nullptr;
  static inline int32_t added = 0;  // parameters added so far; the first gets index 1
  static HostErr Add(HostEffectRef ref, int32_t index, HostParam* def) {
    const HostErr err = hostAdd(ref, index, def);
    // An append takes the next index only if the host accepted it, so a refused parameter leaves
    // no gap. An explicit index is used as given and does not move the counter.
    if (err == kHostErrNone && def != nullptr) RecordDeclaredRange(index < 0 ? ++added : index, *def);
    return err;
  }
};

HostErr ParamsSetup(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output) {
  // Ranges from an earlier setup must not survive into a new parameter list.
  ClearDeclaredRanges();
  if (in->inter.addParam == nullptr) return kPluginHooks.paramsSetup(in, out, params, output);
  // The callback is replaced in a copy, so the host's own record keeps its pointer. Fields the
  // hook sets directly in the copy are lost on return.
  HostInData watched = *in;
  ParamsSetupWatch::hostAdd = in->inter.addParam;
  ParamsSetupWatch::added = 0;
  watched.inter.addParam = ParamsSetupWatch::Add;
  return kPluginHooks.paramsSetup(&watched, out, params, output);
}

HostErr GlobalSetdown(HostInData* in) {
  if (in->globalData) {
    in->utils->disposeHandle(in->globalData);
    // Cleared so that a repeated setdown does not dispose the same handle twice.
    in->globalData = nullptr;
  }
  brgDestroyOGL();
  return kHostErrNone;
}

HostErr SequenceSetdown(HostInData* in, HostOutData* out) {
  if (in->sequenceData) {
    in->utils->disposeHandle(in->sequenceData);
    // Both records may hold the handle, so both are cleared; SequenceSetup tests the one in out
    // and would otherwise take a disposed block for a live one.
    out->sequenceData = nullptr;
    in->sequenceData = nullptr;
  }
  return kHostErrNone;
}

}  // namespace

extern "C" HostErr EntryPointFunc(int32_t command, HostInData* in, HostOutData* out,
                                  HostParam* params[], HostWorld* output, void*) {
  switch (command) {
    case kCmdAbout:
      return kPluginHooks.about(in, out, params, output);
    case kCmdGlobalSetup:
      return GlobalSetup(in, out, params, output);
    case kCmdGlobalSetdown:
      return GlobalSetdown(in);
    case kCmdParamsSetup:
      return ParamsSetup(in, out, params, output);
    case kCmdSequenceSetup:
      return SequenceSetup(in, out, params, output);
    case kCmdSequenceResetup:
      return SequenceResetup(in, out, params, output);
    case kCmdSequenceSetdown:
      return SequenceSetdown(in, out);
    case kCmdDoDialog: {
      GlBracket bracket;
      DoDialog(in, out, params, output, HostMainWindow);
      return kHostErrNone;
    }
    case kCmdRender: {
      // The bracket lives until the result of the hook has been computed, so the whole render runs
      // under the lock, and every way out releases it.
      GlBracket bracket;
      return kPluginHooks.render(in, out, params, output);
    }
    // Commands without a case report success.
    default:
      return kHostErrNone;
  }
}

extern "C" int DllMain(HINSTANCE instance, uint32_t reason, void*) {
  // Thread notifications and unloading fall through to the same return.
  if (reason == kDllProcessAttach) {
    ModuleInstance = instance;
    brgSetHinstApp(instance);
  }
  // Windows refuses to load the module if this is 0 on process attach.
  return 1;
}

HostErr DoDialog(HostInData*, HostOutData*, HostParam*[], HostWorld*, HWND) { return kHostErrNone; }
