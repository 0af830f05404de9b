#include "PipelineFrontEnd.h"

#include <cstring>

#include "engine/EntryPoint.h"
#include "engine/FrameRender.h"
#include "engine/FrameSetup.h"
#include "engine/GlobalData.h"
#include "engine/ParamRoles.h"

namespace {

PipelineFrontEnd gPipeline;

HostErr About(HostInData*, HostOutData*, HostParam*[], HostWorld*) { return 0; }

HostErr GlobalSetup(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output) {
  for (int16_t& slot : ParamRoleTable) slot = kRoleAbsent;
  const int16_t roles[][2] = {{kRoleInputLayer, pidx::kInput},  {kRoleBrightness, pidx::kBrightness},
                              {kRoleScale, pidx::kScale},       {kRoleLightPosition, pidx::kPoint},
                              {kRoleColour, pidx::kColour},     {kRoleAngle, pidx::kAngle},
                              {kRoleLocationLayer, pidx::kLocation},
                              {kRoleObscurationLayer, pidx::kObscuration},
                              {kRoleObscurationType, pidx::kObscurationType},
                              {kRoleSourceSize, pidx::kSourceSize},
                              {kRoleUnmultiply, pidx::kUnmultiply}, {kRoleUseGpu, pidx::kUseGpu},
                              {kRoleParamCount, pidx::kCount}};
  for (const auto& r : roles) ParamRoleTable[r[0]] = r[1];
  return GlobalSetupCommon(in, out, params, output);
}

HostErr Add(HostInData* in, HostParam& def, int32_t type, const char* name) {
  def.type = type;
  std::strncpy(def.name, name, sizeof def.name - 1);
  return in->inter.addParam(in->effectRef, -1, &def);
}

HostErr ParamsSetup(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output) {
  HostParam p{};
  p.u.fixedSlider.value = p.u.fixedSlider.defaultValue = 100 << 16;
  p.u.fixedSlider.validMax = p.u.fixedSlider.sliderMax = 1000 << 16;
  if (HostErr e = Add(in, p, kParamFixedSlider, "brightness")) return e;
  p = HostParam{};
  p.u.fixedSlider.value = p.u.fixedSlider.defaultValue = 1 << 16;
  p.u.fixedSlider.validMax = p.u.fixedSlider.sliderMax = 10 << 16;
  if (HostErr e = Add(in, p, kParamFixedSlider, "scale")) return e;
  p = HostParam{};
  p.u.point.xDefault = p.u.point.yDefault = 50 << 16;
  if (HostErr e = Add(in, p, kParamPoint, "light")) return e;
  p = HostParam{};
  p.u.colour.value = p.u.colour.defaultValue = HostPixel8{255, 255, 255, 255};
  if (HostErr e = Add(in, p, kParamColour, "colour")) return e;
  p = HostParam{};
  if (HostErr e = Add(in, p, kParamAngle, "angle")) return e;
  p = HostParam{};
  p.flags = kParamFlagLayer;
  if (HostErr e = Add(in, p, kParamLayer, "location")) return e;
  if (HostErr e = Add(in, p, kParamLayer, "obscuration")) return e;
  p = HostParam{};
  p.u.popup.value = p.u.popup.defaultValue = 1;
  p.u.popup.numChoices = 4;
  p.u.popup.choices = "RGB|Alpha|RGB+Alpha|Inverted";
  if (HostErr e = Add(in, p, kParamPopup, "type")) return e;
  p = HostParam{};
  p.u.slider.value = p.u.slider.defaultValue = 1;
  p.u.slider.validMin = p.u.slider.sliderMin = 1;
  p.u.slider.validMax = p.u.slider.sliderMax = 200;
  if (HostErr e = Add(in, p, kParamSlider, "size")) return e;
  const HostErr err = AddCommonParams(in, out, params, output, false);
  out->numParams = pidx::kCount;
  return err;
}

// The calling order of the front ends' render handlers.
HostErr Render(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output) {
  if (gPipeline.renderOverride) return gPipeline.renderOverride(in, out, params, output);
  FlareEngine& engine = Engine();
  engine.BindFlareBlock(out->sequenceData ? static_cast<FlareBlock*>(*out->sequenceData) : nullptr);
  gPipeline.prepareResult = PrepareRender(in, out, params, output);
  if (gPipeline.prepareResult != kHostErrNone) return gPipeline.prepareResult;
  if (gPipeline.setElements) gPipeline.setElements(*engine.elementList);
  FrameContext context{};
  gPipeline.setupResult =
      SetupFrameContext(context, in, out, params, output, gPipeline.addAngle, false);
  gPipeline.context = context;
  if (gPipeline.setupResult != kHostErrNone) {
    engine.FlareBlockToStored();
    return gPipeline.setupResult;
  }
  HostErr result = RenderFlare(in, out, params, output, context, gPipeline.addAngle);
  gPipeline.renderResult = result;
  FinishRender(in, out, output, context);
  gPipeline.finished = true;
  if (result == kHostErrNone && params[pidx::kUnmultiply]->u.checkbox.value) {
    auto* globals = static_cast<GlobalData*>(in->utils->lockHandle(in->globalData));
    UnlockHandleGuard guard(in, in->globalData);
    const bool deep = (output->flags & kWorldFlagDeep) != 0;
    if (!UnmultiplyOutput(context, globals ? globals->UnmultiplyTable : nullptr, deep))
      result = kHostErrInternal;
    if (globals) in->utils->unlockHandle(in->globalData);
  }
  return result;
}

}  // namespace

extern const PluginHooks kPluginHooks = {About, GlobalSetup, ParamsSetup, Render};

PipelineFrontEnd& Pipeline() { return gPipeline; }
void ResetPipeline() { gPipeline = PipelineFrontEnd{}; }
