// Drawing one element through the renderer of its type.
#include "engine/ElementMemo.h"
#include "engine/FlareEngine.h"
#include "glbridge/glbridge.h"

// Indexed directly by an element's type, so the order of the entries is fixed by the stored type
// numbers. A null entry draws nothing and is no error.
ElementRenderer ElementRenderers[kElementTypeCount] = {
    RenderGlowBall,           // 0
    RenderSpikeBall,          // 1
    RenderStarFilter,         // 2
    RenderPolySpread,         // 3
    RenderCircleSpread,       // 4
    RenderEllipticalCaustic,  // 5
    RenderStarCaustic,        // 6
    nullptr,                  // 7: no type
    nullptr,                  // 8: no type
    RenderFadedRing,          // 9
    RenderStripe,             // 10
    RenderRandomFan,          // 11
    RenderPolySpikeBall,      // 12
    RenderPhotonSpikeBall,    // 13
    RenderApertureReflection, // 14
    RenderChromaHoop,         // 15
    RenderSinglePoly,         // 16
    RenderDisc,               // 17
    RenderEllipse,            // 18
    RenderSparkle,            // 19
    RenderChromaFan,          // 20
};

bool FlareEngine::RenderElementAt(int32_t i) {
  if (!elementList || !frameContext) return false;
  // A false return ends the whole pass in RenderAllElements, whereas the disabled element below
  // returns true so that the pass moves on to the next one.
  if (i < 0 || i >= elementList->count || i >= kMaxElements) return false;
  FlareElement& element = elementList->elements[i];
  if (!element.enabled) return true;

  ResetRayTexture(*frameContext, element);
  const int16_t type = element.type;
  // Type -1 fails the range test and type 7 finds a null entry; both leave drawn true, so the
  // element is skipped.
  const ElementRenderer renderer =
      type >= 0 && type < kElementTypeCount ? ElementRenderers[type] : nullptr;
  bool drawn = true;
  // The memo is set only during a CPU blur of more than one tile.
  if (renderer && elementMemo)
    drawn = elementMemo->Draw(*frameContext, i, renderer, element);
  else if (renderer)
    drawn = renderer(*frameContext, element);
  if (IsGpuDrawing()) {
    // The texture environment goes back to replace after every element.
    const bool restored = brgTexEnvf_Replace();
    // The restore has already run even if drawing failed, and a failure of either fails the
    // element.
    return drawn && restored;
  }
  return drawn;
}
