// The fixed GL state that every start-up gives a new context: no lighting,
// arrays or tests, 2-D texturing, the screen blend and a colour mask that
// keeps alpha, identity matrices.
#include <GL/gl.h>

#include <initializer_list>

#include "BridgeState.h"
#include "GlState.h"
#include "GlVerify.h"

namespace brg {

namespace {
bool DisableAll(std::initializer_list<GLenum> caps) {
  for (GLenum cap : caps) glDisable(cap);
  return Verify();
}

// Pops the current matrix stack up to `depth` times, stopping at the first pop
// that fails (the stack is empty).
void EmptyStack(GLint depth) {
  for (GLint i = 0; i < depth; ++i) {
    glPopMatrix();
    if (!Verify()) break;
  }
}

GLint MaxStackDepth(GLenum query) {
  GLint depth = 0;
  glGetIntegerv(query, &depth);
  return depth;
}
}  // namespace

bool ResetGLState() {
  Record();
  for (GLenum array : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_INDEX_ARRAY,
                       GL_TEXTURE_COORD_ARRAY, GL_EDGE_FLAG_ARRAY}) {
    glDisableClientState(array);
  }
  if (!Verify()) return false;
  if (!DisableAll({GL_NORMALIZE})) return false;
  if (!DisableAll({GL_LIGHTING, GL_COLOR_MATERIAL, GL_LIGHT0, GL_LIGHT1, GL_LIGHT2, GL_LIGHT3,
                   GL_LIGHT4, GL_LIGHT5, GL_LIGHT6, GL_LIGHT7})) {
    return false;
  }
  glDisable(GL_POINT_SMOOTH);
  glDisable(GL_POLYGON_SMOOTH);
  glEnable(GL_LINE_SMOOTH);
  glHint(GL_LINE_SMOOTH_HINT, GL_NICEST);
  if (!Verify()) return false;
  if (!DisableAll({GL_LINE_STIPPLE, GL_CULL_FACE})) return false;
  if (!DisableAll({GL_POLYGON_OFFSET_POINT, GL_POLYGON_OFFSET_LINE, GL_POLYGON_OFFSET_FILL,
                   GL_POLYGON_STIPPLE})) {
    return false;
  }
  if (!DisableAll({GL_TEXTURE_1D})) return false;
  glEnable(GL_TEXTURE_2D);
  if (!Verify()) return false;
  if (!DisableAll({GL_TEXTURE_GEN_S, GL_TEXTURE_GEN_T, GL_TEXTURE_GEN_R, GL_TEXTURE_GEN_Q})) return false;
  if (Flag(BRG_PBUFFER)) {
    glDrawBuffer(ColourBuffer(GL_FRONT));
    glReadBuffer(ColourBuffer(GL_FRONT));
  } else {
    glDrawBuffer(ColourBuffer(GL_BACK));
  }
  if (!DisableAll({GL_SCISSOR_TEST, GL_ALPHA_TEST, GL_STENCIL_TEST, GL_DEPTH_TEST})) return false;
  glPixelStorei(GL_PACK_ALIGNMENT, 8);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
  if (!Verify()) return false;
  glEnable(GL_BLEND);
  if (!Verify()) return false;
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_FALSE);
  if (!Verify()) return false;
  glBlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE);  // screen: src + dst - src * dst
  if (!Verify()) return false;
  if (!DisableAll({GL_DITHER, GL_INDEX_LOGIC_OP, GL_COLOR_LOGIC_OP})) return false;
  glClearColor(0, 0, 0, 0);
  if (!Verify()) return false;
  glClear(GL_COLOR_BUFFER_BIT);
  if (!Verify()) return false;
  glDepthMask(GL_FALSE);
  if (!Verify()) return false;
  if (!DisableAll({GL_AUTO_NORMAL})) return false;

  Record();
  glMatrixMode(GL_MODELVIEW);
  EmptyStack(MaxStackDepth(GL_MAX_MODELVIEW_STACK_DEPTH));
  glLoadIdentity();
  if (!Verify()) return false;
  const GLint projectionDepth = MaxStackDepth(GL_MAX_PROJECTION_STACK_DEPTH);
  glMatrixMode(GL_PROJECTION);
  Record();
  EmptyStack(projectionDepth);
  glLoadIdentity();
  return Verify();
}

}  // namespace brg
