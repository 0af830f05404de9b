#include "engine/Renderers.h"

// Not drawn yet: the element is skipped with success.
bool RenderGlowBall(FlareElement&, FrameContext&) { return true; }
