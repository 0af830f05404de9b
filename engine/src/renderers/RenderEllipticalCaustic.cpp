#include "engine/Renderers.h"

// Not drawn yet: the element is skipped with success.
bool RenderEllipticalCaustic(FlareElement&, FrameContext&) { return true; }
