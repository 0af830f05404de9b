// The host entry of every plug-in module, the global setup shared by all
// plug-ins, the two checkboxes every plug-in shows last, and the module-wide
// state (module instance, host window, GPU availability, allocation hooks).
#pragma once

#include <cstdint>

#include "engine/FlareEngine.h"
#include "records/PluginVersion.h"
#include "records/BridgeTypes.h"
#include "host/api/HostApi.h"

#define HC_EXPORT __attribute__((visibility("default")))

// ---- the front end's four handlers ---------------------------------------------
// Each plug-in's front end defines the one hooks record at link time:
//   extern const PluginHooks kPluginHooks = {MyAbout, MyGlobalSetup, MyParamsSetup, MyRender};
// (include this header first so that the definition has external linkage).
using PluginHandler = HostErr (*)(HostInData* in, HostOutData* out, HostParam* params[],
                                  HostWorld* output);

struct PluginHooks {
  PluginHandler about;        // command 0
  PluginHandler globalSetup;  // command 1: fills the role table and name, then GlobalSetupCommon
  PluginHandler paramsSetup;  // command 4: its parameters, then AddCommonParams
  PluginHandler render;       // command 11, inside the GL bracket
};

extern const PluginHooks kPluginHooks;

// ---- exported entry points ---------------------------------------------------
extern "C" {
// The host's one call into the module. `extra` is never read.
HC_EXPORT HostErr EntryPointFunc(int32_t command, HostInData* in, HostOutData* out,
                                 HostParam* params[], HostWorld* output, void* extra);
// Module entry: on process attach (reason 1) stores ModuleInstance and hands it to
// the bridge. Always returns true (1).
HC_EXPORT int DllMain(HINSTANCE instance, uint32_t reason, void* reserved);
}

// Do-dialog command: nothing to show; returns 0.
HostErr DoDialog(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output,
                 HWND window);

// The global setup every front end ends with: settings file, the 128 KB global
// data, version and output flags, GL start-up, allocation hooks. Returns 0, the
// host's platform-data error, or 4 when the global data cannot be had.
HostErr GlobalSetupCommon(HostInData* in, HostOutData* out, HostParam* params[],
                          HostWorld* output);

// Appends the unmultiply checkbox `unmt` (value and default = unmultiplyDefault)
// and the use-GPU checkbox `ugpu` (greyed out without GL). The first checkbox is
// named after the plug-in kind (Engine().singleElementMode). Returns the first
// host error, or 0.
HostErr AddCommonParams(HostInData* in, HostOutData* out, HostParam* params[],
                        HostWorld* output, bool unmultiplyDefault);

// Plain allocation, zero-filled; null when the allocator fails.
void* AllocZeroed(uint32_t size);

// Identifiers of the two common checkboxes.
constexpr int32_t kParamIdUnmultiply = 0x756E6D74;  // 'unmt'
constexpr int32_t kParamIdUseGpu = 0x75677075;      // 'ugpu'


// ---- module-wide state (one copy per plug-in module) ----------------------------
extern HINSTANCE ModuleInstance;  // stored by DllMain
extern HWND HostMainWindow;       // fetched at every global setup
extern bool GpuAvailable;         // true until a global setup fails to start GL

