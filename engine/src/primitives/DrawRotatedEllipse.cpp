#include <cmath>

#include "EllipseCpu.h"
#include "engine/GlLayer.h"
#include "engine/ProfileUpload.h"
#include "engine/RoundDrawing.h"
#include "glbridge/glbridge.h"

namespace {

// A fan of 42 vertices of even brightness; the texture environment in force
// is left alone.
bool DrawRotatedFan(FrameContext& c, float x, float y, float flatten, float angle,
                    bool anamorphic, bool elementAtlas, bool hit, int32_t entry) {
  float u, v, maxTexel;
  if (!UploadProfileRow(c, elementAtlas, hit, entry, u, v, maxTexel)) return false;
  const float r = maxTexel * 0.5f, ry = r * flatten;
  const float xs = anamorphic ? 2.0f : 1.0f;
  const float a = angle * kRadiansPerDegree572;
  const float ca = std::cos(a), sa = std::sin(a);
  const bool pbuffer = brgIsEnabled(BRG_PBUFFER);
  const float h = static_cast<float>(c.height);
  const GlApi& gl = Gl();
  gl.Color4f(1, 1, 1, 0);
  if (!GlCheck()) return false;
  gl.Begin(GL_TRIANGLE_FAN);
  gl.TexCoord2f(0, v);
  gl.Vertex2f(x, pbuffer ? y : h - y);
  for (int32_t i = 0; i <= 40; ++i) {
    const float theta = static_cast<float>(i) * 0.15707963267948966f;  // single precision
    const float px = r * std::cos(theta), py = ry * std::sin(theta);
    gl.TexCoord2f(u, v);
    const float vy = y + px * sa + py * ca;
    gl.Vertex2f(x + xs * (px * ca - py * sa), pbuffer ? vy : h - vy);
  }
  gl.End();
  return GlCheck();
}

}  // namespace

bool DrawRotatedEllipse(FrameContext& c, float x, float y, float radius, float flatten,
                        float angle, bool anamorphic, bool elementAtlas, bool hit,
                        int32_t entry) {
  bool ok = true;
  if (brgIsEnabled(BRG_GPU)) {
    ok = DrawRotatedFan(c, x, y, flatten, angle, anamorphic, elementAtlas, hit, entry);
  }
  if (brgIsEnabled(BRG_CPU) &&
      !DrawEllipseCpu(c, x, y, radius, flatten, angle, anamorphic, nullptr)) {
    ok = false;
  }
  return ok;
}
