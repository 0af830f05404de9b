#include <algorithm>
#include <cmath>

#include "DrawEllipse.h"
#include "engine/GlLayer.h"
#include "glbridge/glbridge.h"

namespace {

// The fan's rim: 61 vertices when faded, so that the grey falls smoothly, 41
// otherwise. The angles are taken in single precision.
constexpr int32_t kFadedRimSteps = 60;
constexpr float kFadedAngleStep = 0.10471975511965977f;
constexpr int32_t kEvenRimSteps = 40;
constexpr float kEvenAngleStep = 0.15707963267948966f;

// The grey of a fan vertex at s across the ellipse (0 top, 1 bottom).
float FadeGrey(const EllipseFade& fade, float s, float f) {
  if (fade.reversed) s = 1.0f - s;
  return std::clamp(1.0f - (s - fade.start) * fade.strength * f, 0.0f, 1.0f);
}

}  // namespace

// A faded fan multiplies its grey into the atlas texels under GL_MODULATE and
// puts GL_REPLACE back; an even fan leaves the texture environment alone.
bool DrawEllipseGl(FrameContext& c, const EllipseShape& e, const ElementRow& row,
                   const EllipseFade* fade) {
  ProfileTexels texels;
  if (!UploadProfileRow(c, row, texels)) return false;
  const float x = e.x, y = e.y, u = texels.u, v = texels.v;
  const float r = texels.maxTexel * 0.5f, ry = r * e.flatten;
  const float xs = e.anamorphic ? 2.0f : 1.0f;
  const float a = e.angle * kRadiansPerDegree572;
  const float ca = std::cos(a), sa = std::sin(a);
  const float f = fade ? 1.0f / (1.0f - fade->start) : 0.0f;
  const bool pbuffer = brgIsEnabled(BRG_PBUFFER);
  const float h = static_cast<float>(c.height);
  const GlApi& gl = Gl();
  if (fade) {
    gl.TexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  } else {
    gl.Color4f(1, 1, 1, 0);
  }
  if (!GlCheck()) return false;
  gl.Begin(GL_TRIANGLE_FAN);
  if (fade) {
    const float g0 = std::clamp(1.0f - fade->strength * (0.5f - fade->start) * f, 0.0f, 1.0f);
    gl.Color4f(g0, g0, g0, 0);
  }
  gl.TexCoord2f(0, v);
  gl.Vertex2f(x, pbuffer ? y : h - y);
  const int32_t rimSteps = fade ? kFadedRimSteps : kEvenRimSteps;
  const float angleStep = fade ? kFadedAngleStep : kEvenAngleStep;
  for (int32_t i = 0; i <= rimSteps; ++i) {
    const float theta = static_cast<float>(i) * angleStep;
    const float px = r * std::cos(theta), py = ry * std::sin(theta);
    if (fade) {
      const float g = FadeGrey(*fade, (1.0f + std::sin(theta)) / 2.0f, f);
      gl.Color4f(g, g, g, 0);
    }
    gl.TexCoord2f(u, v);
    const float vy = y + px * sa + py * ca;
    gl.Vertex2f(x + xs * (px * ca - py * sa), pbuffer ? vy : h - vy);
  }
  gl.End();
  if (!GlCheck()) return false;
  if (!fade) return true;
  gl.TexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  return GlCheck();
}
