// What makes this module the Brio edition: its handlers and its row of the
// custom-flare editions' differences.
#include "engine/EntryPoint.h"

#include "custom/BrioFrontEnd.h"
#include "custom/BrioPresets.h"
#include "custom/CustomFlareTexts.h"
#include "custom/CustomHandlers.h"

extern const PluginHooks kPluginHooks = {BrioAbout, CustomGlobalSetup, BrioParamsSetup,
                                         CustomRender};

extern const EditionTable kEditionTable = {
    .displayName = "Orvane Halocraft Brio",
    .scaleMinimum = 0,
    .flareTypeName = kBrioFlareTypeName,
    .flareTypeList = kBrioPresetList,
    .flareTypeCount = kBrioPresetCount,
    .flareTypeDefault = 1,
    .buildPreset = BuildBrioPreset,
    .about = BrioAbout,
};
