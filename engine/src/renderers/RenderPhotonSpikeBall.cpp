#include "engine/Renderers.h"

// Not drawn yet: the element is skipped with success.
bool RenderPhotonSpikeBall(FlareElement&, FrameContext&) { return true; }
