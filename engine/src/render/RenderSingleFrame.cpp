#include "engine/FrameRender.h"
#include "engine/FrameSetup.h"

namespace {

bool Deep(const FrameContext& c) { return c.bytesPerPixel == 8; }

// Brings the output back to its state after PrepareRender, so a retry never
// draws over what a failed pass left (elements already drawn, or half-float
// bits of a failed GPU upload): a fresh copy of the source, expanded to
// 0..65535 when a 16-bit frame is on the CPU path.
HostErr RestoreSource(const SourceRestore& r, const FrameContext& c) {
  if (const HostErr err = CopySourceToOutput(r.in, r.params, r.output); err != kHostErrNone)
    return err;
  if (Deep(c) && FlareEngine::IsCpuDrawing())
    ScaleDeepRangeUp(r.output->data, r.output->rowBytes, c.width, c.height);
  return kHostErrNone;
}

// The record lives on this function's stack: the engine lets go of it on
// every way out.
struct ProgressBinding {
  explicit ProgressBinding(ProgressRecord* record) { Engine().BindProgress(record); }
  ~ProgressBinding() { Engine().BindProgress(nullptr); }
  ProgressBinding(const ProgressBinding&) = delete;
  ProgressBinding& operator=(const ProgressBinding&) = delete;
};

}  // namespace

int32_t RenderSingleFrame(ElementList* list, FrameContext& context, HostInData* in,
                          const SourceRestore* restore) {
  FlareEngine& engine = Engine();
  ProgressRecord record;
  record.base = 0;
  record.total = static_cast<int16_t>(list->count & 0xFFFF);
  record.result = 0;
  record.in = in;
  const ProgressBinding binding(&record);
  engine.BindElementList(list);
  engine.BindFrameContext(&context);
  engine.flareOnly = 0;

  bool ok = engine.RenderAllElements();
  for (int attempt = 0; attempt < 3 && !ok; ++attempt) {
    // Leaving the CPU path: a 16-bit frame goes back to the host's range,
    // also where the fresh copy does not reach (outside the extent hint).
    if (Deep(context) && FlareEngine::IsCpuDrawing())
      ScaleDeepRangeDown(context.pixels, context.rowBytes, context.width, context.height);
    engine.ReinitGpu(Deep(context));
    if (restore != nullptr) {
      if (const HostErr err = RestoreSource(*restore, context); err != kHostErrNone) return err;
    }
    ok = engine.RenderAllElements();
    if (ok) return record.result;
  }
  if (!ok) {
    engine.UseCpu();
    if (restore != nullptr) {
      if (const HostErr err = RestoreSource(*restore, context); err != kHostErrNone) return err;
    } else if (Deep(context)) {
      ScaleDeepRangeUp(context.pixels, context.rowBytes, context.width, context.height);
    }
    // A last pass that fails too is a failure, not a partial flare reported as done.
    if (!engine.RenderAllElements() && record.result == kHostErrNone) return kHostErrInternal;
  }
  return record.result;
}
