/*
 * Builds the context of one motion-blur sub-frame: everything is taken from the start, then light
 * position, phase, scale, brightness, gains and tints move towards the end by t, which is not
 * clamped.
 */
#include "engine/FrameRender.h"

void LerpFrameContext(const FrameContext& start, const FrameContext& end,
                      FrameContext& destination, float t) {
  const int32_t rowWidth = destination.texelRowWidth;
  uint8_t* const row = destination.texelRow;
  CopyBytes(&start, &destination, sizeof(FrameContext));
  // The copy has just overwritten the destination's own texel row; GPU drawing gets it back, while
  // the CPU path keeps the start's.
  if (FlareEngine::IsGpuDrawing()) {
    destination.texelRowWidth = rowWidth;
    destination.texelRow = row;
  }
  auto lerp = [t](float a, float b) { return a + t * (b - a); };
  destination.lightX = lerp(start.lightX, end.lightX);
  destination.lightY = lerp(start.lightY, end.lightY);
  destination.phase = lerp(start.phase, end.phase);
  destination.scale = lerp(start.scale, end.scale);
  destination.brightness = lerp(start.brightness, end.brightness);
  destination.gainR = lerp(start.gainR, end.gainR);
  destination.gainG = lerp(start.gainG, end.gainG);
  destination.gainB = lerp(start.gainB, end.gainB);
  destination.tintR = lerp(start.tintR, end.tintR);
  destination.tintG = lerp(start.tintG, end.tintG);
  destination.tintB = lerp(start.tintB, end.tintB);
}
