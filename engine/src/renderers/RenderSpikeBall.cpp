#include "engine/Renderers.h"

// Not drawn yet: the element is skipped with success.
bool RenderSpikeBall(FlareElement&, FrameContext&) { return true; }
