// The Brio edition's parameter set.
#include "custom/BrioFrontEnd.h"
#include "custom/CustomHandlers.h"

// Adds the shared parameter set using this module's edition table and returns the host's refusal
// unchanged.
HostErr BrioParamsSetup(HostInData* in, HostOutData* out, HostParam* params[],
                        HostWorld* output) {
  return AddCustomFlareParams(in, out, params, output, kEditionTable);
}
