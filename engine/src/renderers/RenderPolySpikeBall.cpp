#include "engine/Renderers.h"

// Not drawn yet: the element is skipped with success.
bool RenderPolySpikeBall(FlareElement&, FrameContext&) { return true; }
