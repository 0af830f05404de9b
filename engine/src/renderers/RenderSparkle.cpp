#include "engine/Renderers.h"

// Not drawn yet: the element is skipped with success.
bool RenderSparkle(FlareElement&, FrameContext&) { return true; }
