// The element renderers. Each takes the bound frame context and the element and
// returns false only when an allocation or a GL call failed. No renderer
// changes the element: a cache key that differs from it is a local copy.
#pragma once

#include "records/FlareModel.h"
#include "records/BridgeTypes.h"

using ElementRenderer = bool (*)(FrameContext& context, const FlareElement& element);

bool RenderGlowBall(FrameContext& context, const FlareElement& element);
bool RenderSpikeBall(FrameContext& context, const FlareElement& element);
bool RenderStarFilter(FrameContext& context, const FlareElement& element);
bool RenderPolySpread(FrameContext& context, const FlareElement& element);
bool RenderCircleSpread(FrameContext& context, const FlareElement& element);
bool RenderEllipticalCaustic(FrameContext& context, const FlareElement& element);
bool RenderStarCaustic(FrameContext& context, const FlareElement& element);
bool RenderFadedRing(FrameContext& context, const FlareElement& element);
bool RenderStripe(FrameContext& context, const FlareElement& element);
bool RenderRandomFan(FrameContext& context, const FlareElement& element);
bool RenderPolySpikeBall(FrameContext& context, const FlareElement& element);
bool RenderPhotonSpikeBall(FrameContext& context, const FlareElement& element);
bool RenderApertureReflection(FrameContext& context, const FlareElement& element);
bool RenderChromaHoop(FrameContext& context, const FlareElement& element);
bool RenderSinglePoly(FrameContext& context, const FlareElement& element);
bool RenderDisc(FrameContext& context, const FlareElement& element);
bool RenderEllipse(FrameContext& context, const FlareElement& element);
bool RenderSparkle(FrameContext& context, const FlareElement& element);
bool RenderChromaFan(FrameContext& context, const FlareElement& element);

// Prepares the ray texture for the element before its renderer runs.
void ResetRayTexture(const FrameContext& context, const FlareElement& element);
