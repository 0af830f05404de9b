#include "engine/Renderers.h"

// Not drawn yet: the element is skipped with success.
bool RenderDisc(FlareElement&, FrameContext&) { return true; }
