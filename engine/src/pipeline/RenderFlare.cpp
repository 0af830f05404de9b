/*
 * Draws the flare over the prepared output, either as one frame or as a motion blur. For a blur,
 * the light and colour at the next frame time form an end context, the light's travel sets the
 * number of sub-frames, and RenderMotionBlurTiles interpolates between the two contexts.
 * RenderFlare wraps all this so that the engine is bound to the caller's context again on every
 * way out.
 */
#include <cstring>

#include "HostParams.h"
#include "MotionBlur.h"
#include "engine/FrameSetup.h"
#include "engine/ParamRoles.h"

namespace {

// Checks a role out at time t and in again; an absent role leaves *value alone.
HostErr ValueAt(HostInData* in, int role, int32_t t, HostParam* value) {
  const int32_t index = RoleIndex(role);
  if (index < 0) return kHostErrNone;
  if (const HostErr err = frame::Checkout(in, index, t, value); err != kHostErrNone) return err;
  return frame::Checkin(in, value);
}

// The end of the shutter interval: the frame context with the light, angle,
// scale and colour of the next frame time.
HostErr BuildEndContext(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output,
                        FrameContext& context, bool addAngle, const HostPixel8& sample8,
                        const HostPixel16& sample16, int type, FrameContext& end) {
  // Whatever is not replaced below equals the start, so interpolation holds it still; phase does
  // so when addAngle is false.
  CopyBytes(&context, &end, sizeof(FrameContext));
  const int32_t t1 = frame::NextFrameTime(in);
  float x1 = 0.0f, y1 = 0.0f;
  if (const HostErr err = GetLightPosition(in, out, params, output, &x1, &y1, true)) return err;
  end.lightX = x1;
  end.lightY = y1;
  HostParam angle{}, scale{}, colour{}, brightness{};
  if (addAngle) {
    if (const HostErr err = ValueAt(in, kRoleAngle, t1, &angle)) return err;
    // 16.16 fixed point: 5898240 / 65536 = 90, and 90 / 24 gives a phase of 3.75.
    end.phase = float(angle.u.angle.value) / 65536.0f / 24.0f;
  }
  if (const HostErr err = ValueAt(in, kRoleScale, t1, &scale)) return err;
  end.scale = float(scale.u.fixedSlider.value) / 65536.0f;
  if (const HostErr err = ValueAt(in, kRoleColour, t1, &colour)) return err;
  if (const HostErr err = ValueAt(in, kRoleBrightness, t1, &brightness)) return err;
  // A 16.16 percentage: 6553600 becomes 100, then 1.0. An absent role leaves the zeroed record,
  // hence 0.
  const float endBrightness = float(brightness.u.fixedSlider.value) / 65536.0f / 100.0f;

  FlareEngine& engine = Engine();
  // The colour calls work on the bound context, so end is bound just for them. The error returns
  // above come before this switch and leave the frame's context bound.
  engine.BindFrameContext(&end);
  if (output->flags & kWorldFlagDeep)
    engine.SetFlareColour16(colour.u.colour.value, sample16, type, endBrightness);
  else
    engine.SetFlareColour8(colour.u.colour.value, sample8, type, endBrightness);
  engine.BindFrameContext(&context);
  return kHostErrNone;
}

HostErr RenderFlareUnguarded(HostInData* in, HostOutData* out, HostParam* params[],
                             HostWorld* output, FrameContext& context, bool addAngle) {
  FlareEngine& engine = Engine();
  const HostParam* scale = frame::ParamOf(params, kRoleScale);
  // At zero scale the output keeps the copied source.
  if (scale == nullptr || scale->u.fixedSlider.value == 0) return kHostErrNone;
  ElementList* list = engine.elementList;
  if (list == nullptr) return kHostErrInternal;

  float x0 = 0.0f, y0 = 0.0f;
  // The result is not needed for x0 and y0 to be defined: GetLightPosition stores the render's own
  // point before any check-out can fail.
  GetLightPosition(in, out, params, output, &x0, &y0, false);
  HostPixel8 sample8;
  HostPixel16 sample16;
  int type = 0;
  SampleObscuration(in, out, params, output, x0, y0, &sample8, &sample16, &type);

  const SourceRestore restore{in, params, output};
  if (std::memcmp(in->applId, "PrMr", 4) == 0 || in->shutterAngle == 0)
    return context.brightness > 0.0f ? RenderSingleFrame(list, context, in, restore) : 0;
  if (context.width <= 0 || context.height <= 0) return kHostErrNone;

  FrameContext end{};
  if (const HostErr err = BuildEndContext(in, out, params, output, context, addAngle, sample8,
                                          sample16, type, end))
    return err;
  const float shutter = float(in->shutterAngle) / 65536.0f;
  const float travel = LightTravel(x0, y0, end.lightX, end.lightY, in->shutterAngle);
  const int32_t n = SubFrameCount(travel, in->quality != 0);
  // The sub-frames include both ends of the interval: a shutter of 0.5 with n = 5 gives a step of
  // 0.125 and t = 0, 0.125, 0.25, 0.375, 0.5.
  const MotionBlurPass pass{in, output, list, &context, &end, n, shutter / float(n - 1)};

  MotionBlurOutcome outcome = RenderMotionBlurTiles(pass);
  // A cancel or a failed tile allocation leaves passFailed false and is returned without a second
  // attempt.
  if (outcome.passFailed && FlareEngine::IsGpuDrawing()) {
    // Tiles drawn so far are already in the output: start again from the
    // source on the CPU path, where a failed pass means a real failure.
    engine.UseCpu();
    if (const HostErr err = RestoreSource(restore, context)) return err;
    outcome = RenderMotionBlurTiles(pass);
  }
  return outcome.result;
}

}  // namespace

HostErr RenderFlare(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output,
                    FrameContext& context, bool addAngle) {
  try {
    const HostErr result = RenderFlareUnguarded(in, out, params, output, context, addAngle);
    Engine().BindFrameContext(&context);
    return result;
  } catch (...) {
    // The engine may still be bound to a context local to the unwound calls, so it is bound again
    // before the exception becomes an error code.
    Engine().BindFrameContext(&context);
    return kHostErrInternal;
  }
}
