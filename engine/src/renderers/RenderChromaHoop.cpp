#include "engine/Renderers.h"

// Not drawn yet: the element is skipped with success.
bool RenderChromaHoop(FlareElement&, FrameContext&) { return true; }
