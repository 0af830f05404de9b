#include "engine/Renderers.h"

// Not drawn yet: the element is skipped with success.
bool RenderEllipse(FlareElement&, FrameContext&) { return true; }
