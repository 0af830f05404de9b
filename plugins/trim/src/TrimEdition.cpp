// What makes this module the Trim edition: its handlers and its row of the
// custom-flare editions' differences.
#include <cstdio>

#include "custom/CustomHandlers.h"
#include "engine/EntryPoint.h"
#include "engine/ParamRoles.h"
#include "trim/TrimFrontEnd.h"

namespace {
// PENDING: stands in for the single-element plug-ins' About message until
// that front end is in the tree; the hook is then bound to it.
HostErr TrimAboutPending(HostInData*, HostOutData* out, HostParam*[], HostWorld*) {
  std::snprintf(out->returnMsg, sizeof out->returnMsg, "%s", EffectNameBuffer);
  return kHostErrNone;
}
}  // namespace

extern const PluginHooks kPluginHooks = {TrimAboutPending, CustomGlobalSetup, TrimParamsSetup,
                                         CustomRender};

extern const EditionTable kEditionTable = {
    .displayName = "Orvane Halocraft Trim",
    .scaleMinimum = kTrimScaleMinimum,
    .flareTypeName = kTrimFlareTypeName,
    .flareTypeList = kTrimPresetList,
    .flareTypeCount = kTrimPresetCount,
    .flareTypeDefault = 1,
    .buildPreset = BuildTrimPreset,
    .about = TrimAboutPending,
};
