#include "engine/Renderers.h"

// Not drawn yet: the element is skipped with success.
bool RenderPolySpread(FlareElement&, FrameContext&) { return true; }
