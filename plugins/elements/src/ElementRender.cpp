// The render command of a single-element plug-in: the parameter values
// written into the block's last element, then the flare drawn over the source.
#include <cstring>

#include "elements/ElementFrontEnd.h"
#include "engine/DeclaredRanges.h"
#include "engine/EntryPoint.h"
#include "engine/FrameSetup.h"

namespace {

constexpr char kDamagedCountMessage[] = "Flare data damaged: element count out of range";

// A block whose element count leaves no last element among its 100 slots goes
// back as it was stored, the output back to the host's range, and the render
// fails with a message.
HostErr RejectDamagedBlock(HostInData* in, HostOutData* out, HostWorld* output) {
  Engine().FlareBlockToStored();
  if ((output->flags & kWorldFlagDeep) && FlareEngine::IsCpuDrawing()) {
    const FrameSize frame = ComputeFrameSize(in, output);
    ScaleDeepRangeDown(output->data, output->rowBytes, frame.width, frame.height);
  }
  std::memcpy(out->returnMsg, kDamagedCountMessage, sizeof kDamagedCountMessage);
  out->outFlags |= kHostOutFlagDisplayErrorMessage;
  return kHostErrInternal;
}

}  // namespace

HostErr ElementRender(HostInData* in, HostOutData* out, HostParam* hostParams[], HostWorld* output) {
  // Every slider, the element fields' among them, held to its declared range
  // before anything reads it.
  ClampedParams clamped(hostParams, ParamRoleTable[kRoleParamCount]);
  HostParam** params = clamped.Array();
  const ElementPlugIn& plugIn = kElementPlugIn;
  FlareEngine& engine = Engine();
  engine.BindFlareBlock(out->sequenceData ? static_cast<FlareBlock*>(*out->sequenceData)
                                          : nullptr);
  if (const HostErr err = PrepareElementFlare(in, out, params, output); err != kHostErrNone)
    return err;

  // An older block may have been converted into a new handle: use the block
  // the preparation left bound.
  ElementList& list = engine.flareBlock->list;
  if (list.count < 1 || list.count > kMaxElements) return RejectDamagedBlock(in, out, output);
  FlareElement& element = list.elements[list.count - 1];
  for (int16_t i = 0; i < plugIn.paramCount; ++i) {
    const ElementParam& param = plugIn.params[i];
    WriteElementParam(param, *params[ParamRoleTable[param.slot]], element);
  }

  const bool unmultiply = params[ParamRoleTable[kRoleUnmultiply]]->u.checkbox.value != 0;
  return RenderElementFlare(in, out, params, output, plugIn.addAngle, unmultiply);
}
