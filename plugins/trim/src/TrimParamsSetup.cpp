// The Trim edition's parameter set.
#include "custom/CustomHandlers.h"
#include "trim/TrimFrontEnd.h"

HostErr TrimParamsSetup(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output) {
  return AddCustomFlareParams(in, out, params, output, kEditionTable);
}
