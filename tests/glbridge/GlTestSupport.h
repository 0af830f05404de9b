// Shared set-up of the GL tests: the plug-ins' flag configuration and one frame
// through upload, full-size display and read-back.
#pragma once

#include <cstdint>
#include <vector>

#include "glbridge/glbridge.h"

namespace brgtest {

// The flags the plug-ins set before starting GL for a frame depth.
inline void PresetPluginFlags(bool deep) {
  for (int id : {BRG_GPU, BRG_PBUFFER, BRG_GL_ALPHA, BRG_HOST_ALPHA, BRG_HOST_ARGB, BRG_WINDOW,
                 BRG_ZERO_SIZE_WINDOW}) {
    brgEnable(id);
  }
  brgDisable(BRG_CPU);
  brgDisable(BRG_RAW_PBUFFER);
  for (int id : {BRG_PACKED_8888, BRG_READ_BGR, BRG_UPLOAD_BGR, BRG_READ_REVERSED}) {
    deep ? brgDisable(id) : brgEnable(id);
  }
  deep ? brgEnable(BRG_16BIT) : brgDisable(BRG_16BIT);
}

// Tears GL down and starts it for the depth, as a plug-in does on a depth change.
inline bool StartGl(bool deep) {
  brgDestroyOGL();
  PresetPluginFlags(deep);
  brgSetWidthInput(brgGetMaxTexWidth());
  brgSetHeightInput(brgGetMaxTexHeight());
  brgSetpInput(nullptr);
  return brgInitOGLRendering(false);
}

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
