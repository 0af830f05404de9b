/*
 * Uploads the profile row, then draws the mesh as textured quads between neighbouring grid rows,
 * with the texture modulated by the vertex colour. Only two rows of vertices are held at a time,
 * and the texture mode is set to replace again after the quads.
 */
#include "DrawCausticMesh.h"
#include "engine/GlLayer.h"
#include "glbridge/glbridge.h"

namespace {

struct GridVertex {
  float x, y, s, r, g, b;
};

}  // namespace

// A missed row is uploaded even when the box is empty, so that the cache entry
// claimed for it holds its profile.
bool DrawCausticMeshGl(FrameContext& c, const CausticWork& w, const ElementRow& row) {
  ProfileTexels texels;
  if (!UploadProfileRow(c, row, texels)) return false;
  const float v = texels.v;
  const int32_t ix = w.ix, iy = w.iy, c1 = w.c1, r1 = w.r1, step = w.step;
  const GlApi& gl = Gl();
  gl.TexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  if (!GlCheck()) return false;
  // An empty box comes with null tables, so this test also keeps MapCaustic from reading them.
  if (w.c0 < c1 && w.r0 < r1) {
    const bool pbuffer = brgIsEnabled(BRG_PBUFFER);
    const float h = static_cast<float>(c.height);
    GridVertex rows[2][kMaxGridColumns];
    int32_t n = 0;
    gl.Begin(GL_QUADS);
    // The loop runs one step past r1 so that the last quads cover the box's edge: offsets 0 to 10
    // at step 4 give rows at 0, 4, 8 and 12.
    for (int32_t oy = w.r0, row = 0; oy < r1 + step; oy += step, ++row) {
      // The two buffers swap roles by the row's parity: row 2 overwrites row 0 and joins to row 1.
      GridVertex* now = rows[row & 1];
      const GridVertex* before = rows[(row + 1) & 1];
      n = 0;
      for (int32_t ox = w.c0; ox < c1 + step && n < kMaxGridColumns; ox += step, ++n) {
        const CausticPoint p = MapCaustic(w, ox, oy);
        const float g = static_cast<float>(w.shade[p.ku]) * 0.003921568859368563f;
        const float y = static_cast<float>(iy + oy);
        now[n] = {static_cast<float>(ix + ox), pbuffer ? y : h - y,
                  static_cast<float>(p.sample) * 0.000244140625f, c.gainR * g, c.gainG * g,
                  c.gainB * g};
      }
      if (row == 0) continue;
      for (int32_t k = 0; k + 1 < n; ++k) {
        const GridVertex* quad[4] = {&before[k], &before[k + 1], &now[k + 1], &now[k]};
        for (const GridVertex* q : quad) {
          gl.Color3f(q->r, q->g, q->b);
          gl.TexCoord2f(q->s, v);
          gl.Vertex2f(q->x, q->y);
        }
      }
    }
    gl.End();
    if (!GlCheck()) return false;
  }
  gl.TexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  return GlCheck();
}
