#include "DrawDisc.h"

#include "glbridge/glbridge.h"

namespace {

// A round disc: a fan of 42 vertices on the GPU.
constexpr DiscForm kRound{1, 4.0f, 40, 0.15707963267948966};
// A disc twice as wide as high: a fan of 50 vertices on the GPU.
constexpr DiscForm kWide{2, 2.0f, 48, 0.1308996938995747};

bool DrawDiscForm(FrameContext& c, const DiscForm& form, const DiscPlace& disc,
                  const ElementRow& row) {
  bool ok = true;
  if (brgIsEnabled(BRG_GPU)) ok = DrawDiscGl(c, form, disc, row);
  if (brgIsEnabled(BRG_CPU)) DrawDiscCpu(c, form, disc);
  return ok;
}

}  // namespace

bool DrawDisc(FrameContext& c, const DiscPlace& disc, const ElementRow& row) {
  return DrawDiscForm(c, kRound, disc, row);
}

bool DrawDiscWide(FrameContext& c, const DiscPlace& disc, const ElementRow& row) {
  return DrawDiscForm(c, kWide, disc, row);
}
