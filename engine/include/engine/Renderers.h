// The element renderers. Each takes the element and the bound frame context and
// returns false only when an allocation or a GL call failed. No renderer
// changes the element: a cache key that differs from it is a local copy.
#pragma once

#include "records/FlareModel.h"
#include "records/BridgeTypes.h"

using ElementRenderer = bool (*)(const FlareElement& element, FrameContext& context);

bool RenderGlowBall(const FlareElement& element, FrameContext& context);
bool RenderSpikeBall(const FlareElement& element, FrameContext& context);
bool RenderStarFilter(const FlareElement& element, FrameContext& context);
bool RenderPolySpread(const FlareElement& element, FrameContext& context);
bool RenderCircleSpread(const FlareElement& element, FrameContext& context);
bool RenderEllipticalCaustic(const FlareElement& element, FrameContext& context);
bool RenderStarCaustic(const FlareElement& element, FrameContext& context);
bool RenderFadedRing(const FlareElement& element, FrameContext& context);
bool RenderStripe(const FlareElement& element, FrameContext& context);
bool RenderRandomFan(const FlareElement& element, FrameContext& context);
bool RenderPolySpikeBall(const FlareElement& element, FrameContext& context);
bool RenderPhotonSpikeBall(const FlareElement& element, FrameContext& context);
bool RenderApertureReflection(const FlareElement& element, FrameContext& context);
bool RenderChromaHoop(const FlareElement& element, FrameContext& context);
bool RenderSinglePoly(const FlareElement& element, FrameContext& context);
bool RenderDisc(const FlareElement& element, FrameContext& context);
bool RenderEllipse(const FlareElement& element, FrameContext& context);
bool RenderSparkle(const FlareElement& element, FrameContext& context);
bool RenderChromaFan(const FlareElement& element, FrameContext& context);

// Prepares the ray texture for the element before its renderer runs.
void ResetRayTexture(const FlareElement& element, const FrameContext& context);
