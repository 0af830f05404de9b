#include "engine/Renderers.h"

// Not drawn yet: the element is skipped with success.
bool RenderChromaFan(FlareElement&, FrameContext&) { return true; }
