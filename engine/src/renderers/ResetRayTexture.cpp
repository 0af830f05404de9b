#include "engine/Renderers.h"

// Not built yet: no ray texture is prepared.
void ResetRayTexture(const FlareElement&, const FrameContext&) {}
