/*
 * Draws an ellipse whose grey falls from one side to the other, through GL, on the CPU or both, as
 * the enabled bridge modes say. The sign of the fade picks the direction and its size the
 * strength, packed once for both paths. The GL fan takes its size from the uploaded profile row,
 * while the CPU path is given the radius.
 */
#include <algorithm>
#include <cmath>

#include "EllipseCpu.h"
#include "engine/GlLayer.h"
#include "engine/ProfileUpload.h"
#include "engine/RoundDrawing.h"
#include "glbridge/glbridge.h"

namespace {

// A fan of 62 vertices whose grey falls across the ellipse, multiplied into
// the atlas texels under GL_MODULATE.
bool DrawFadedFan(FrameContext& c, float x, float y, float flatten, float angle,
                  const EllipseFade& fade, bool anamorphic, bool elementAtlas, bool hit,
                  int32_t entry) {
  float u, v, maxTexel;
  if (!UploadProfileRow(c, elementAtlas, hit, entry, u, v, maxTexel)) return false;
  const float r = maxTexel * 0.5f, ry = r * flatten;
  const float xs = anamorphic ? 2.0f : 1.0f;
  const float a = angle * kRadiansPerDegree572;
  const float ca = std::cos(a), sa = std::sin(a);
  // Scales the ramp so that the grey reaches 1 - strength at s = 1: start 0.5 and strength 0.6
  // give 1 - 0.5 * 0.6 * 2 = 0.4. The start must not be 1 here.
  const float f = 1.0f / (1.0f - fade.start);
  const bool pbuffer = brgIsEnabled(BRG_PBUFFER);
  const float h = static_cast<float>(c.height);
  const GlApi& gl = Gl();
  gl.TexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  if (!GlCheck()) return false;
  gl.Begin(GL_TRIANGLE_FAN);
  // The centre lies at s = 0.5, which reversing leaves unchanged.
  const float g0 = std::clamp(1.0f - fade.strength * (0.5f - fade.start) * f, 0.0f, 1.0f);
  gl.Color4f(g0, g0, g0, 0);
  gl.TexCoord2f(0, v);
  gl.Vertex2f(x, pbuffer ? y : h - y);
  // Step 60 comes back to step 0 and closes the rim.
  for (int32_t i = 0; i <= 60; ++i) {
    const float theta = static_cast<float>(i) * 0.10471975511965977f;  // single precision
    const float px = r * std::cos(theta), py = ry * std::sin(theta);
    float s = (1.0f + std::sin(theta)) / 2.0f;
    if (fade.reversed) s = 1.0f - s;
    const float g = std::clamp(1.0f - (s - fade.start) * fade.strength * f, 0.0f, 1.0f);
    gl.Color4f(g, g, g, 0);
    gl.TexCoord2f(u, v);
    const float vy = y + px * sa + py * ca;
    // Doubling x after the rotation keeps the stretch horizontal at any angle.
    gl.Vertex2f(x + xs * (px * ca - py * sa), pbuffer ? vy : h - vy);
  }
  gl.End();
  if (!GlCheck()) return false;
  gl.TexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_REPLACE);
  return GlCheck();
}

}  // namespace

bool DrawFadedEllipse(FrameContext& c, float x, float y, float radius, float flatten, float angle,
                      float fade, float fadeStart, bool anamorphic, bool elementAtlas, bool hit,
                      int32_t entry) {
  // A fade start of 1 leaves no room to fade: it counts as 0 on both paths.
  const EllipseFade f{std::fabs(fade), fade < 0, fadeStart == 1.0f ? 0.0f : fadeStart};
  bool ok = true;
  if (brgIsEnabled(BRG_GPU)) {
    ok = DrawFadedFan(c, x, y, flatten, angle, f, anamorphic, elementAtlas, hit, entry);
  }
  // Runs even after the GL path failed; either failure makes the result false.
  if (brgIsEnabled(BRG_CPU) && !DrawEllipseCpu(c, x, y, radius, flatten, angle, anamorphic, &f)) {
    ok = false;
  }
  return ok;
}
