/*
 * Fills a FrameContext for one render and leaves the engine bound to it. The light is located and
 * its obscuration sampled first; then the context is cleared, given one profile block and the
 * output's geometry, and handed the colour gains. The global data is locked for the screen table,
 * and last the GPU or CPU path is settled. On success the profile block and the lock outlive the
 * call; a failure leaves no profile block behind.
 */
#include <algorithm>
#include <cmath>

#include "HostParams.h"
#include "engine/FrameSetup.h"
#include "engine/Maths.h"
#include "engine/ParamRoles.h"

namespace {

// Samples per profile channel are capped so that the block size stays far
// inside the allocator's 32-bit argument.
constexpr int64_t kMaxProfileSamples = int64_t{1} << 24;
// The views are never closer than this, so the shapes that always write a few
// samples stay inside the block even for a tiny frame.
constexpr int64_t kMinProfileStride = 16;

// 16.16 fixed point to float: 98304 gives 1.5. A missing parameter reads as 0.
float FixedValue(const HostParam* p) { return p ? float(p->u.fixedSlider.value) / 65536.0f : 0.0f; }

}  // namespace

HostErr SetupFrameContext(FrameContext& context, HostInData* in, HostOutData* out,
                          HostParam* params[], HostWorld* output, bool addAngle, bool noLight) {
  FlareEngine& engine = Engine();
  const bool deep = (output->flags & kWorldFlagDeep) != 0;
  const int32_t bpp = deep ? 8 : 4;
  engine.SetInputRowLength(static_cast<int16_t>(output->rowBytes / bpp));
  engine.SetOutputRowLength(static_cast<int16_t>(output->rowBytes / bpp));

  float x = 0.0f, y = 0.0f;
  HostPixel8 sample8{255, 255, 255, 255};
  HostPixel16 sample16{32768, 32768, 32768, 32768};
  int type = 0;
  if (!noLight) {
    GetLightPosition(in, out, params, output, &x, &y, false);
    SampleObscuration(in, out, params, output, x, y, &sample8, &sample16, &type);
  }

  // Cleared and bound before the colour calls below: they write their gains through the bound
  // context and do nothing without one.
  context = FrameContext{};
  engine.BindFrameContext(&context);

  const FrameSize frame = ComputeFrameSize(in, output);
  float scale = FixedValue(frame::ParamOf(params, kRoleScale));
  // A missing scale, read as 0, also ends up at 0.01.
  if (!(scale >= 0.01f)) scale = 0.01f;
  context.scale = scale;

  // Width 1920 at scale 1 gives 115200 samples a channel and a block of 921600 bytes.
  const float samples = (float(frame.width) * scale) * 60.0f;
  const int64_t n = std::min<int64_t>(FloatToInt(samples), kMaxProfileSamples);
  const int64_t stride = std::max(n, kMinProfileStride);
  // Eight bytes a sample: four channels of 16 bits. The 8-bit views below share the same memory
  // and need just its first half.
  auto* block = static_cast<uint8_t*>(frame::PlainAlloc(8 * stride));
  if (block == nullptr) return kHostErrOutOfMemory;

  context.width = frame.width;
  context.height = frame.height;
  context.profileR = block;
  context.profileG = block + stride;
  context.profileB = block + 2 * stride;
  context.profileScratch = block + 3 * stride;
  context.profile16R = reinterpret_cast<uint16_t*>(block);
  context.profile16G = context.profile16R + stride;
  context.profile16B = context.profile16R + 2 * stride;
  context.profile16Scratch = context.profile16R + 3 * stride;
  context.profileLength = static_cast<int32_t>(n - 10);
  context.pixels = output->data;
  context.rowBytes = output->rowBytes;
  context.bytesPerPixel = static_cast<int16_t>(bpp);
  context.clipTop = 0;
  context.clipBottom = frame.height;
  context.clipLeft = 0;
  context.clipRight = frame.width;
  context.bits = deep ? 16 : 8;

  if (!noLight) {
    const float brightness = FixedValue(frame::ParamOf(params, kRoleBrightness)) / 100.0f;
    const HostParam* colourParam = frame::ParamOf(params, kRoleColour);
    const HostPixel8 colour = colourParam ? colourParam->u.colour.value : HostPixel8{255, 255, 255, 255};
    if (deep)
      engine.SetFlareColour16(colour, sample16, type, brightness);
    else
      engine.SetFlareColour8(colour, sample8, type, brightness);
    context.lightX = x;
    context.lightY = y;
  }
  // An angle of 90 in 16.16 becomes 90 / 24 = 3.75.
  const HostParam* angle = frame::ParamOf(params, kRoleAngle);
  context.phase = addAngle && angle ? float(angle->u.angle.value) / 65536.0f / 24.0f : 0.0f;

  // The screen table stays locked until FinishRender. Without global data
  // there is nothing to draw with: the block is released and 512 reported.
  void* globals = in->globalData ? in->utils->lockHandle(in->globalData) : nullptr;
  // Clearing the context also drops its pointers into the released block.
  if (globals == nullptr) {
    frame::Release(block);
    context = FrameContext{};
    frame::ReportMissingGlobals(out);
    return kHostErrInternal;
  }
  context.screenTable = static_cast<const uint8_t*>(globals);

  engine.RestoreGpu(deep, RenderWantsGpu(params, output));
  // Without a GPU match for this depth the CPU draws. Its passes work on 16-bit colours in
  // 0..65535, so the pixels already in the output are widened: 16384 becomes 32767.
  if (engine.IsGpuDrawing() && !engine.MatchGpuDepth(deep)) {
    if (deep) GpuDeepAvailable = false;
    engine.UseCpu();
    if (deep) ScaleDeepRangeUp(output->data, output->rowBytes, frame.width, frame.height);
  }
  return kHostErrNone;
}
