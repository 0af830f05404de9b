#include "engine/Renderers.h"

// Not drawn yet: the element is skipped with success.
bool RenderFadedRing(FlareElement&, FrameContext&) { return true; }
