#include "engine/GlLayer.h"
#include "engine/PolygonDrawing.h"
#include "glbridge/glbridge.h"

namespace {

// glColor3ub through the float entry: GL turns a byte c into c / 255, which
// is what this passes.
void ColourBytes(uint8_t r, uint8_t g, uint8_t b) {
  Gl().Color3f(static_cast<float>(r) / 255.0f, static_cast<float>(g) / 255.0f,
               static_cast<float>(b) / 255.0f);
}

}  // namespace

// Texturing is off while the polygon is drawn and back on afterwards; the
// bridge's screen blend combines it with the frame. Each state change and the
// polygon are verified; after a failure the remaining GL steps are skipped
// (after a failed glEnd, texturing stays off).
bool FillPolygonGl(const FrameContext& context, const ScanPolygon& polygon, PolygonFill fill) {
  const GlApi& gl = Gl();
  const bool shaded = fill == PolygonFill::kShaded;
  if (!shaded) {
    const ScanVertex& v = polygon.vertices[0];
    ColourBytes(v.r, v.g, v.b);
    if (!GlCheck()) return false;
  }
  gl.Disable(GL_TEXTURE_2D);
  if (!GlCheck()) return false;
  const bool flip = !brgIsEnabled(BRG_PBUFFER);
  const float h = static_cast<float>(context.height);
  gl.Begin(GL_POLYGON);
  for (int32_t i = 0; i < polygon.count; ++i) {
    const ScanVertex& v = polygon.vertices[i];
    if (shaded) ColourBytes(v.r, v.g, v.b);
    gl.Vertex2f(v.x, flip ? h - v.y : v.y);
  }
  gl.End();
  if (!GlCheck()) return false;
  gl.Enable(GL_TEXTURE_2D);
  return GlCheck();
}
