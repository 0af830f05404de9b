#include "engine/RayDrawing.h"
#include "engine/Renderers.h"

uint8_t rayTextureBound = 0;

// The next GPU ray binds the ray texture again: the previous element may have
// left another texture or texture environment in place.
void ResetRayTexture(const FrameContext&, const FlareElement&) { rayTextureBound = 0; }
