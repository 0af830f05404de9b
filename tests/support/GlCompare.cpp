#include "GlCompare.h"

#include "glbridge/glbridge.h"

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
