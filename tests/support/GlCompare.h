// Helpers of the tests that draw on the real GL (EGL, llvmpipe) through the
// bridge and compare with the CPU path.
#pragma once

#include "GlStart.h"
#include "records/BridgeTypes.h"

// Points the bridge at the frame's alpha-first 8-bit pixels (width x height
// from the clip's first pixel) and shows them on GL, ready to draw over.
bool BeginGlFrame(FrameContext& c, int width, int height);
// Puts the texture mode back and reads the drawn frame into the pixels;
// ok is the drawing's own result.
bool EndGlFrame(FrameContext& c, int width, int height, bool ok);
