// The GL presets: the mode flags set before each GL start, and the switches
// that match the GL configuration to the frame's depth.
#include <GL/gl.h>

#include "engine/FlareEngine.h"
#include "glbridge/glbridge.h"

namespace {

void SetFlag(int id, bool on) {
  if (on)
    brgEnable(id);
  else
    brgDisable(id);
}

// Flags for a GPU start at the given depth, then the start itself. Deep frames
// upload and read RGB in host order and unpacked; 8-bit frames use BGR, packed.
bool StartGl(FlareEngine& engine, bool window, bool deep) {
  brgDisable(BRG_CPU);
  brgEnable(BRG_GPU);
  SetFlag(BRG_WINDOW, window);
  brgEnable(BRG_PBUFFER);
  brgEnable(BRG_GL_ALPHA);
  brgEnable(BRG_HOST_ALPHA);
  brgEnable(BRG_HOST_ARGB);
  SetFlag(BRG_16BIT, deep);
  const bool bgr = !brgIsEnabled(BRG_16BIT);
  SetFlag(BRG_UPLOAD_BGR, bgr);
  SetFlag(BRG_READ_BGR, bgr);
  SetFlag(BRG_READ_REVERSED, bgr);
  SetFlag(BRG_PACKED_8888, bgr);
  // The pixel buffer is made as large as the largest frame the GPU takes.
  brgSetWidthInput(engine.UsableTextureWidth());
  brgSetHeightInput(engine.UsableTextureHeight());
  brgSetpInput(nullptr);
  if (!brgInitOGLRendering(false)) return false;
  GLint glMax = 0;
  glGetIntegerv(GL_MAX_TEXTURE_SIZE, &glMax);
  engine.glMaxTextureSize = glMax;
  return true;
}

}  // namespace

bool FlareEngine::InitGpu() { return StartGl(*this, hiddenGlWindow != 0, false); }

bool FlareEngine::ReinitGpu(bool deep) {
  brgDestroyOGL();
  return StartGl(*this, hiddenGlWindow != 0, deep);
}

bool FlareEngine::MatchGpuDepth(bool deep) {
  if (!IsGpuDrawing() || IsCpuDrawing()) return true;
  if (deep == brgIsEnabled(BRG_16BIT)) return true;
  return ReinitGpu(deep);
}

bool FlareEngine::RestoreGpu(bool deep, bool gpuWanted) {
  if (gpuWanted && gpuSelected && !deep && brgIsEnabled(BRG_16BIT) && !IsGpuDrawing()) {
    brgEnable(BRG_GPU);
    brgDisable(BRG_CPU);
  }
  return true;
}
