// The handlers both custom-flare editions share: global setup, the parameter
// set (over the edition's differences) and the render command.
#pragma once

#include "custom/EditionTable.h"
#include "host/api/HostApi.h"

// Fills the ParamRoleTable and the display name, then runs GlobalSetupCommon.
HostErr CustomGlobalSetup(HostInData* in, HostOutData* out, HostParam* params[],
                          HostWorld* output);

// Adds parameters 1 to 10 with one reused record, then the two common
// checkboxes, then sets the parameter count to 13. The first refusal of the
// host is returned at once, with no later parameter added and no count set.
HostErr AddCustomFlareParams(HostInData* in, HostOutData* out, HostParam* params[],
                             HostWorld* output, const EditionTable& edition);

// Renders the preset chosen in the flare-type popup over the source, then
// unmultiplies when the checkbox is on. Returns 0, the frame set-up's or the
// drawing's code, or 512 when the unmultiply cannot run.
HostErr CustomRender(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output);
