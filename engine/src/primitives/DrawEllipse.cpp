#include "DrawEllipse.h"

#include <cmath>

#include "glbridge/glbridge.h"

// A fade start of 1 leaves no room to fade: it counts as 0 on both paths.
EllipseFade EllipseFade::Of(float fade, float fadeStart) {
  return {std::fabs(fade), fade < 0, fadeStart == 1.0f ? 0.0f : fadeStart};
}

bool DrawEllipse(FrameContext& c, const EllipseShape& ellipse, const ElementRow& row,
                 std::optional<EllipseFade> fade) {
  const EllipseFade* faded = fade ? &*fade : nullptr;
  bool ok = true;
  if (brgIsEnabled(BRG_GPU)) ok = DrawEllipseGl(c, ellipse, row, faded);
  if (brgIsEnabled(BRG_CPU) && !DrawEllipseCpu(c, ellipse, faded)) ok = false;
  return ok;
}
