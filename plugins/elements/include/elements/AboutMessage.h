// The About message of the plug-ins without an About box: display name,
// version, attribution and the drawing path in use.
#pragma once

#include "host/api/HostApi.h"

// The attribution line, a carriage return and the generator's name.
extern const char CreditLine[];

// Writes "<name>, v2.5.2\r<CreditLine>\n<mode>" into the out-data message, the
// mode being "GPU", "CPU" or nothing by the drawing path that is on. Returns 0.
HostErr WriteAboutMessage(HostInData* in, HostOutData* out, HostParam* params[],
                          HostWorld* output);
