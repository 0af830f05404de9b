#include "engine/Renderers.h"

// Not drawn yet: the element is skipped with success.
bool RenderStarCaustic(FlareElement&, FrameContext&) { return true; }
