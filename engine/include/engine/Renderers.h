// The element renderers. Each takes the element and the bound frame context and
// returns false only when an allocation or a GL call failed. The element is
// not const: a renderer may change a field while it draws and restores it.
#pragma once

#include "records/FlareModel.h"
#include "records/BridgeTypes.h"

using ElementRenderer = bool (*)(FlareElement& element, FrameContext& context);

bool RenderGlowBall(FlareElement& element, FrameContext& context);
bool RenderSpikeBall(FlareElement& element, FrameContext& context);
bool RenderStarFilter(FlareElement& element, FrameContext& context);
bool RenderPolySpread(FlareElement& element, FrameContext& context);
bool RenderCircleSpread(FlareElement& element, FrameContext& context);
bool RenderEllipticalCaustic(FlareElement& element, FrameContext& context);
bool RenderStarCaustic(FlareElement& element, FrameContext& context);
bool RenderFadedRing(FlareElement& element, FrameContext& context);
bool RenderStripe(FlareElement& element, FrameContext& context);
bool RenderRandomFan(FlareElement& element, FrameContext& context);
bool RenderPolySpikeBall(FlareElement& element, FrameContext& context);
bool RenderPhotonSpikeBall(FlareElement& element, FrameContext& context);
bool RenderApertureReflection(FlareElement& element, FrameContext& context);
bool RenderChromaHoop(FlareElement& element, FrameContext& context);
bool RenderSinglePoly(FlareElement& element, FrameContext& context);
bool RenderDisc(FlareElement& element, FrameContext& context);
bool RenderEllipse(FlareElement& element, FrameContext& context);
bool RenderSparkle(FlareElement& element, FrameContext& context);
bool RenderChromaFan(FlareElement& element, FrameContext& context);

// Prepares the ray texture for the element before its renderer runs.
void ResetRayTexture(const FlareElement& element, const FrameContext& context);
