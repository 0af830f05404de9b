// The view that maps frame pixels one to one onto the target, the full-size
// quad of the uploaded image, and the thin finish, swap, clear and
// texture-environment exports.
#include <GL/glu.h>

#include "BridgeState.h"
#include "GlExtensions.h"
#include "GlState.h"
#include "GlVerify.h"

namespace brg {

namespace {
// Sets the swizzle program's four mode uniforms.
bool SetShaderModes(bool frontEnd, bool renderQuad, bool eightBit, bool bgrTexture) {
  const GlExtensionApi& ext = GlExt();
  const GLhandleARB program = GlBridge().program;
  const struct {
    const char* name;
    bool value;
  } modes[] = {{"frontEnd", frontEnd}, {"renderQuad", renderQuad}, {"_8bit", eightBit},
               {"bgrTexture", bgrTexture}};
  for (const auto& m : modes) {
    // Uniform calls act on the program in use, so the caller must have bound this program first.
    // GL ignores location -1, which it gives for a name the program does not use.
    ext.Uniform1iARB(ext.GetUniformLocationARB(program, m.name), m.value ? 1 : 0);
  }
  return Verify();
}
}  // namespace

bool DrawFullSizeQuad(bool frontEnd) {
  const BridgeState& s = State();
  const GlState& g = GlBridge();
  const GlExtensionApi& ext = GlExt();
  // With BRG_SHADERS set, 16-bit frames go through the program, and 8-bit frames only when
  // BRG_PACKED_8888 is clear.
  const bool useProgram = Flag(BRG_SHADERS) && (Flag(BRG_16BIT) || !Flag(BRG_PACKED_8888));
  if (useProgram) {
    // The pointers stay null until the extension check has loaded them, and the program is 0 until
    // it is built.
    if (ext.UseProgramObjectARB == nullptr || ext.ActiveTexture == nullptr || g.program == 0) return false;
    ext.UseProgramObjectARB(g.program);
    ext.ActiveTexture(GL_TEXTURE0);
    if (!Verify()) return false;
    if (!SetShaderModes(frontEnd, true, !Flag(BRG_16BIT), Flag(BRG_UPLOAD_BGR))) return false;
  }
  glBindTexture(GL_TEXTURE_2D, g.textures[kInputTexture]);
  if (!Verify()) return false;
  // With blending off and the full colour mask, the image replaces the target's pixels, alpha
  // included. The end of the method turns blending on again and masks alpha, so later drawing
  // keeps the alpha written here.
  glDisable(GL_BLEND);
  if (!Verify()) return false;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  if (!Verify()) return false;

  // The same offsets and sizes as the projection in brgResizeViewing, so the quad covers the
  // viewport exactly.
  const float left = static_cast<float>(s.hViewOffset);
  const float bottom = static_cast<float>(s.vViewOffset);
  const float right = left + static_cast<float>(s.widthInput);
  const float top = bottom + static_cast<float>(s.heightInput);
  // The texture can be larger than the image: 1500 pixels in a texture 2048 wide give about 0.732.
  // The test avoids dividing by zero when the texture has no size yet.
  const float sMax = g.inputTextureWidth > 0 ? static_cast<float>(s.widthInput) / g.inputTextureWidth : 0;
  const float tMax = g.inputTextureHeight > 0 ? static_cast<float>(s.heightInput) / g.inputTextureHeight : 0;
  // The pixel buffer is drawn upright; the window shows the image flipped.
  const float tBottom = Flag(BRG_PBUFFER) ? 0.0f : tMax;
  const float tTop = Flag(BRG_PBUFFER) ? tMax : 0.0f;
  glColor4f(1, 1, 1, 1);
  glBegin(GL_QUADS);
  glTexCoord2f(0, tBottom);
  glVertex2f(left, bottom);
  glTexCoord2f(sMax, tBottom);
  glVertex2f(right, bottom);
  glTexCoord2f(sMax, tTop);
  glVertex2f(right, top);
  glTexCoord2f(0, tTop);
  glVertex2f(left, top);
  glEnd();
  // Returns to fixed-function drawing for whatever is drawn next.
  if (useProgram) ext.UseProgramObjectARB(0);
  if (!Verify()) return false;
  glEnable(GL_BLEND);
  if (!Verify()) return false;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  return Verify();
}

}  // namespace brg

using brg::State;

BRG_API bool brgResizeViewing() {
  const brg::BridgeState& s = State();
  glViewport(0, 0, s.widthInput, s.heightInput);
  if (!brg::Verify()) return false;
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // One unit is one pixel: offset 10 and width 800 map x from 10 to 810. The matrix mode stays at
  // GL_PROJECTION afterwards.
  gluOrtho2D(s.hViewOffset, static_cast<double>(s.hViewOffset) + s.widthInput, s.vViewOffset,
             static_cast<double>(s.vViewOffset) + s.heightInput);
  return brg::Verify();
}

BRG_API bool brgDisplayFullSizeImage() {
  if (brgGetGLRndCtx() == nullptr) return false;
  return brg::DrawFullSizeQuad(true);
}

BRG_API bool brgSwapBuffer(HDC dc) {
  glFinish();
  // An error left pending by earlier GL calls also ends up here and stops the swap.
  if (!brg::Verify()) return false;
  if (dc == nullptr || !brg::Winsys().SwapBuffers(dc)) return false;
  glFinish();
  return brg::Verify();
}

BRG_API void brgClearBuffer() {
  glColor3ub(0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);  // under the colour mask (1, 1, 1, 0): alpha stays
}

BRG_API void brgFinish() { glFinish(); }

BRG_API bool brgTexEnvf_Replace() {
  // The texture's values replace the fragment colour instead of being multiplied with it.
  glTexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  return brg::Verify();
}
