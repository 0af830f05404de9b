/*
 * Brackets a drawing test: StartGl once, then for each frame BeginGlFrame, the drawing itself and
 * EndGlFrame, which overwrites the frame's own pixels with the result.
 */
#include "GlCompare.h"

#include <initializer_list>

#include "glbridge/glbridge.h"

bool StartGl() {
  brgDisable(BRG_CPU);
  brgEnable(BRG_GPU);
  for (const int id : {BRG_WINDOW, BRG_ZERO_SIZE_WINDOW, BRG_PBUFFER, BRG_GL_ALPHA,
                       BRG_HOST_ALPHA, BRG_HOST_ARGB, BRG_UPLOAD_BGR, BRG_READ_BGR,
                       BRG_READ_REVERSED, BRG_PACKED_8888}) {
    brgEnable(id);
  }
  brgDisable(BRG_16BIT);
  brgSetWidthInput(brgGetMaxTexWidth());
  brgSetHeightInput(brgGetMaxTexHeight());
  brgSetpInput(nullptr);
  return brgInitOGLRendering(false);
}

bool BeginGlFrame(FrameContext& c, int width, int height) {
  brgEnable(BRG_GPU);
  brgDisable(BRG_CPU);
  brgSetWidthInput(width);
  brgSetHeightInput(height);
  brgSethViewOffset(0);
  brgSetvViewOffset(0);
  // Row length counts four-byte pixels, so rowBytes includes any padding at the row's end.
  brgSetRowLengthInput(c.rowBytes / 4);
  brgSetRowLengthOutput(c.rowBytes / 4);
  brgSetpInput(c.pixels);
  return brgSetCurrentContext() && brgResizeViewing() && brgUpdateInImageTexture() &&
         brgDisplayFullSizeImage();
}

bool EndGlFrame(FrameContext& c, int width, int height, bool ok) {
  // Called before ok is looked at, so the texture mode is restored even after a failed drawing.
  ok = brgTexEnvf_Replace() && ok;
  return ok && brgReadBackFrameBuffer(0, 0, width, height, c.pixels);
}
