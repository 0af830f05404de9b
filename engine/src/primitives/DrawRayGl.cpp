#include <cmath>

#include "engine/GlLayer.h"
#include "engine/RayDrawing.h"
#include "glbridge/glbridge.h"

namespace {

constexpr GLfloat kEdgeS = 255.0f / 256.0f;  // s on the far long side of a quad
constexpr GLfloat kRowT = 0.5f;              // between the ray texture's two rows
constexpr int kRayProfileTexture = 3;

struct V2 {
  float x, y;
};

void Vertex(V2 a, float sx, float sy) { Gl().Vertex2f(a.x + sx, a.y + sy); }

bool BindRayTexture() {
  const GlApi& gl = Gl();
  gl.BindTexture(GL_TEXTURE_2D, brgGetTextureName(kRayProfileTexture));
  if (!GlCheck()) return false;
  gl.TexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  if (!GlCheck()) return false;
  gl.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  gl.TexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  return true;
}

// Centred ray: two quads from the bright midpoint out to black ends.
void DrawCentred(const Ray& ray, V2 a, V2 e, float px, float py) {
  const GlApi& gl = Gl();
  const V2 m{(a.x + e.x) / 2, (a.y + e.y) / 2};
  gl.Begin(GL_QUADS);
  gl.Color3f(ray.r, ray.g, ray.b);
  gl.TexCoord2f(kEdgeS, kRowT), Vertex(m, px, py);
  gl.TexCoord2f(0, kRowT), Vertex(m, -px, -py);
  gl.Color3f(0, 0, 0), Vertex(a, -px, -py);
  gl.TexCoord2f(kEdgeS, kRowT), Vertex(a, px, py);
  gl.Color3f(ray.r, ray.g, ray.b);
  gl.TexCoord2f(0, kRowT), Vertex(m, -px, -py);
  gl.TexCoord2f(kEdgeS, kRowT), Vertex(m, px, py);
  gl.Color3f(0, 0, 0), Vertex(e, px, py);
  gl.TexCoord2f(0, kRowT), Vertex(e, -px, -py);
  gl.End();
}

void Quad(V2 s, V2 end, float px, float py) {
  const GlApi& gl = Gl();
  gl.TexCoord2f(0, kRowT), Vertex(s, -px, -py);
  gl.TexCoord2f(kEdgeS, kRowT), Vertex(s, px, py);
  gl.Color3f(0, 0, 0), Vertex(end, px, py);
  gl.TexCoord2f(0, kRowT), Vertex(end, -px, -py);
}

// Ray from its start: a screen-blended quad fading to the end, and an additive
// glow quad at 0.4 of the colour over the first stretch of the ray.
void DrawFromStart(const Ray& ray, V2 a, V2 e, float px, float py) {
  const GlApi& gl = Gl();
  const V2 s{a.x + 0.05f * py, a.y - 0.05f * px};
  const float len = std::sqrt((e.x - s.x) * (e.x - s.x) + (e.y - s.y) * (e.y - s.y));
  const float glow = 45.0f * (1.0f - 1.0f / (1.0f + len * 0.006666667f));
  V2 f{s.x - glow * py, s.y + glow * px};
  const float ex = e.x - s.x, ey = e.y - s.y;
  float t = 2.0f;  // outside [0, 1] when the ray has no extent to measure against
  if (std::fabs(ex) >= std::fabs(ey)) {
    if (ex != 0) t = (f.x - s.x) / ex;
  } else {
    t = (f.y - s.y) / ey;
  }
  if (t > 1 || t < 0) f = e;

  gl.BlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE);
  gl.Begin(GL_QUADS);
  gl.Color3f(ray.r, ray.g, ray.b);
  Quad(s, e, px, py);
  gl.End();
  gl.BlendFunc(GL_ONE, GL_ONE);
  gl.Begin(GL_QUADS);
  gl.Color3f(0.4f * ray.r, 0.4f * ray.g, 0.4f * ray.b);
  Quad(s, f, px, py);
  gl.End();
  gl.BlendFunc(GL_ONE_MINUS_DST_COLOR, GL_ONE);
}

}  // namespace

bool DrawRayGl(const FrameContext& context, const Ray& ray) {
  if (!brgGetGLRndCtx()) return false;
  const bool flip = !brgIsEnabled(BRG_PBUFFER);
  const float height = context.height;
  const V2 a{ray.x0, flip ? height - ray.y0 : ray.y0};
  const V2 e{ray.x1, flip ? height - ray.y1 : ray.y1};

  const float h = ray.width * 0.5f * 1.6f;
  const float len = std::sqrt((a.x - e.x) * (a.x - e.x) + (e.y - a.y) * (e.y - a.y));
  // Coincident ends have no side vector: such a ray is skipped like a black one.
  const bool skip = RayDrawsNothing(ray) || !(len > 0);

  if (!rayTextureBound && !BindRayTexture()) return false;
  if (!skip) {
    const float px = h / len * (e.y - a.y), py = h / len * (a.x - e.x);
    if (ray.kind == RayKind::kCentred)
      DrawCentred(ray, a, e, px, py);
    else
      DrawFromStart(ray, a, e, px, py);
  }
  return GlCheck();
}
