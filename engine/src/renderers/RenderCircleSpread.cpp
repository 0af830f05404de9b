#include "engine/Renderers.h"

// Not drawn yet: the element is skipped with success.
bool RenderCircleSpread(FlareElement&, FrameContext&) { return true; }
