#include "engine/Renderers.h"

// Not drawn yet: the element is skipped with success.
bool RenderRandomFan(FlareElement&, FrameContext&) { return true; }
