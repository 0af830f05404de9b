#include "engine/Renderers.h"

// Not drawn yet: the element is skipped with success.
bool RenderStarFilter(FlareElement&, FrameContext&) { return true; }
