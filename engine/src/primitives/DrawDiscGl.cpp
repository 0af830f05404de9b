/*
 * Draws the disc as one textured triangle fan around its centre, after its profile row is
 * uploaded, since the fan's size and texture coordinates come from that upload. Only the
 * horizontal radius is stretched.
 */
#include <cmath>

#include "DrawDisc.h"
#include "engine/GlLayer.h"
#include "glbridge/glbridge.h"

// Texture coordinate 0 at the centre, u at the rim, which lies maxTexel / 2
// pixels out.
bool DrawDiscGl(FrameContext& c, const DiscForm& form, const DiscPlace& disc,
                const ElementRow& row) {
  ProfileTexels texels;
  if (!UploadProfileRow(c, row, texels)) return false;
  const float x = disc.x, y = disc.y, u = texels.u, v = texels.v;
  const GlApi& gl = Gl();
  gl.Color4f(1, 1, 1, 0);
  if (!GlCheck()) return false;
  const float r = texels.maxTexel * 0.5f;
  const float rx = r * static_cast<float>(form.stretch);
  const bool pbuffer = brgIsEnabled(BRG_PBUFFER);
  const float h = static_cast<float>(c.height);
  gl.Begin(GL_TRIANGLE_FAN);
  gl.TexCoord2f(0, v);
  gl.Vertex2f(x, pbuffer ? y : h - y);
  // The end is inclusive, so the last rim vertex falls on the first and closes the fan: 40 steps
  // of 0.15708 make a full turn.
  for (int32_t i = 0; i <= form.rimSteps; ++i) {
    const float a = static_cast<float>(i * form.angleStep);
    gl.TexCoord2f(u, v);
    if (pbuffer) {
      gl.Vertex2f(x + rx * std::cos(a), y - r * std::sin(a));
    } else {
      gl.Vertex2f(x + rx * std::cos(a), (h - y) + r * std::sin(a));
    }
  }
  gl.End();
  return GlCheck();
}
