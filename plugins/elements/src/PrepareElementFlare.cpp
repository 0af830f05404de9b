// The render's first step for a single-element plug-in.
#include "elements/ElementFrontEnd.h"
#include "engine/FrameSetup.h"

HostErr PrepareElementFlare(HostInData* in, HostOutData* out, HostParam* params[],
                            HostWorld* output) {
  return PrepareRender(in, out, params, output);
}
