// What makes a module one of the single-element plug-ins: the shared handlers
// and its row of the plug-in table, chosen by HC_ELEMENT_MODULE (the module's
// name, set by the build).
#include "engine/EntryPoint.h"

#include "elements/AboutMessage.h"
#include "elements/ElementFrontEnd.h"

extern const PluginHooks kPluginHooks = {WriteAboutMessage, ElementGlobalSetup,
                                         ElementParamsSetup, ElementRender};

const ElementPlugIn& kElementPlugIn =
    ElementPlugInTable[static_cast<int>(ElementModuleId::HC_ELEMENT_MODULE)];
