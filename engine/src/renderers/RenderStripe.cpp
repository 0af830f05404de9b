#include "engine/Renderers.h"

// Not drawn yet: the element is skipped with success.
bool RenderStripe(FlareElement&, FrameContext&) { return true; }
