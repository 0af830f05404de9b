// What makes this module the Trim edition: its handlers and its row of the
// custom-flare editions' differences. Its About command writes the About
// message of the plug-ins without an About box.
#include "engine/EntryPoint.h"

#include "custom/CustomHandlers.h"
#include "elements/AboutMessage.h"
#include "trim/TrimFrontEnd.h"

extern const PluginHooks kPluginHooks = {WriteAboutMessage, CustomGlobalSetup, TrimParamsSetup,
                                         CustomRender};

extern const EditionTable kEditionTable = {
    .displayName = "Orvane Halocraft Trim",
    .scaleMinimum = kTrimScaleMinimum,
    .flareTypeName = kTrimFlareTypeName,
    .flareTypeList = kTrimPresetList,
    .flareTypeCount = kTrimPresetCount,
    .flareTypeDefault = 1,
    .buildPreset = BuildTrimPreset,
    .about = WriteAboutMessage,
};
