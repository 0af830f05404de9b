#include "engine/FrameRender.h"
#include "engine/FrameSetup.h"

namespace {

bool Deep(const FrameContext& c) { return c.bytesPerPixel == 8; }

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
                          const SourceRestore& restore) {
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
    if (const HostErr err = RestoreSource(restore, context); err != kHostErrNone) return err;
    ok = engine.RenderAllElements();
    if (ok) return record.result;
  }
  if (!ok) {
    engine.UseCpu();
    if (const HostErr err = RestoreSource(restore, context); err != kHostErrNone) return err;
    // A last pass that fails too is a failure, not a partial flare reported as done.
    if (!engine.RenderAllElements() && record.result == kHostErrNone) return kHostErrInternal;
  }
  return record.result;
}
