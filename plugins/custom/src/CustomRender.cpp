// The render command of the custom-flare editions: the chosen preset drawn
// over the source, then the optional unmultiply of the finished output.
#include "custom/CustomHandlers.h"
#include "engine/DeclaredRanges.h"
#include "engine/FrameRender.h"
#include "engine/FrameSetup.h"
#include "engine/ParamRoles.h"

HostErr CustomRender(HostInData* in, HostOutData* out, HostParam* hostParams[], HostWorld* output) {
  // Every slider held to its declared range before anything reads it.
  ClampedParams clamped(hostParams, ParamRoleTable[kRoleParamCount]);
  HostParam** params = clamped.Array();
  FlareEngine& engine = Engine();
  engine.BindFlareBlock(out->sequenceData ? static_cast<FlareBlock*>(*out->sequenceData)
                                          : nullptr);
  HostErr err = PrepareRender(in, out, params, output);
  if (err != kHostErrNone) return err;

  FrameContext context{};
  err = SetupFrameContext(context, in, out, params, output, true, false);
  if (err != kHostErrNone) {
    engine.FlareBlockToStored();
    return err;
  }

  // The popup's low 16 bits as a signed number: anything outside the library
  // gives an empty list, and the output keeps the copied source.
  const int32_t choice = params[ParamRoleTable[kRoleFlareType]]->u.popup.value;
  kEditionTable.buildPreset(engine, static_cast<int16_t>(static_cast<uint16_t>(choice)));

  const HostErr r = RenderFlare(in, out, params, output, context, true);
  return FinishRenderAndUnmultiply(in, out, output, context, r,
                                   params[ParamRoleTable[kRoleUnmultiply]]->u.checkbox.value != 0);
}
