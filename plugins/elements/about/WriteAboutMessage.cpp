// The About message of the plug-ins without an About box.
#include "elements/AboutMessage.h"
#include "engine/FlareEngine.h"
#include "engine/ParamRoles.h"

// Short enough that the whole message fits the host's 256-byte return message
// with any display name of up to 127 characters.
const char CreditLine[] = "Halocraft lens flares\rSynthetic Lens Flare generator";

HostErr WriteAboutMessage(HostInData* in, HostOutData* out, HostParam*[], HostWorld*) {
  const char* mode = FlareEngine::IsGpuDrawing() ? "GPU" : FlareEngine::IsCpuDrawing() ? "CPU" : "";
  in->utils->sprintf(out->returnMsg, "%s, v%d.%d.%d\r%s\n%s", EffectNameBuffer, 2, 5, 2,
                     CreditLine, mode);
  return kHostErrNone;
}
