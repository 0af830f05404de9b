#include "engine/Renderers.h"

// Not drawn yet: the element is skipped with success.
bool RenderApertureReflection(FlareElement&, FrameContext&) { return true; }
