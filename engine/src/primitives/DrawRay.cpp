/*
 * Draws a ray on each enabled path; only the GL path can report failure.
 */
#include "engine/RayDrawing.h"
#include "glbridge/glbridge.h"

bool DrawRay(FrameContext& context, const Ray& ray) {
  bool result = true;
  if (brgIsEnabled(BRG_GPU)) result = DrawRayGl(context, ray);
  if (brgIsEnabled(BRG_CPU)) DrawRayCpu(context, ray);
  rayTextureBound = 1;
  return result;
}
