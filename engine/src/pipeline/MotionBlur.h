// The motion-blurred render: sub-frames between the frame's context and the
// end context (the next frame time), averaged and composited tile by tile.
#pragma once

#include "engine/FrameRender.h"

struct MotionBlurPass {
  HostInData* in;
  HostWorld* output;
  ElementList* list;
  FrameContext* context;  // the frame's context: the start of the shutter interval
  const FrameContext* end;
  int32_t subFrames;
  float step;  // interpolation step between sub-frames
};

// Outcome of one attempt: the result to return, or passFailed when a drawing
// pass failed (the caller decides whether to try again on the CPU path).
struct MotionBlurOutcome {
  HostErr result;
  bool passFailed;
};

// Draws every tile on the current path. The frame context points into the
// tiles while it runs and is put back to the output on every way out.
MotionBlurOutcome RenderMotionBlurTiles(const MotionBlurPass& pass);
