// Shared set-up of the GL tests: the plug-ins' flag configuration and one frame
// through upload, full-size display and read-back.
#pragma once

#include <cstdint>
#include <vector>

#include "GlStart.h"
#include "glbridge/glbridge.h"

namespace brgtest {

// The shared GL start-up of the tests, under this namespace's names.
using ::PresetPluginFlags;
using ::StartGl;

// Describes a host buffer to the bridge the way the plug-ins do.
inline void DescribeInput(void* pixels, int width, int height, int rowLength) {
  brgSetWidthInput(width);
  brgSetHeightInput(height);
  brgSethViewOffset(0);
  brgSetvViewOffset(0);
  brgSetRowLengthInput(rowLength);
  brgSetRowLengthOutput(rowLength);
  brgSetpInput(pixels);
}

// Upload, full-size display and read-back into the same buffer.
inline bool RoundTrip(void* pixels, int width, int height, int rowLength) {
  DescribeInput(pixels, width, height, rowLength);
  return brgSetCurrentContext() && brgResizeViewing() && brgUpdateInImageTexture() &&
         brgDisplayFullSizeImage() && brgReadBackFrameBuffer(0, 0, width, height, pixels);
}

// Deterministic test pixels.
inline uint32_t NextRandom(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return state >> 8;
}

}  // namespace brgtest
