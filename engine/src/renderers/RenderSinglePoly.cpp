#include "engine/Renderers.h"

// Not drawn yet: the element is skipped with success.
bool RenderSinglePoly(FlareElement&, FrameContext&) { return true; }
