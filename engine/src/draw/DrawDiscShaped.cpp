/*
 * Draws one round element from its radial profile, on the GPU, the CPU or both, as the bridge's
 * flags say. The GPU half gets the profile's atlas row ready and stretches it over a triangle fan.
 * The CPU half looks up one profile sample per pixel and screens it into the clipped frame, so the
 * context's profile arrays must be filled before it runs. The form's stretch widens both.
 */
#include "DrawDiscShaped.h"

#include <algorithm>
#include <cmath>

#include "engine/GlLayer.h"
#include "engine/PixelTarget.h"
#include "engine/ProfileUpload.h"
#include "engine/RoundDrawing.h"
#include "glbridge/glbridge.h"

namespace {

// A textured fan over the profile's atlas row: texture coordinate 0 at the
// centre, u at the rim, which lies maxTexel / 2 pixels out.
bool DrawDiscFan(const DiscForm& form, float x, float y, FrameContext& c, bool elementAtlas,
                 bool hit, int32_t entry) {
  float u, v, maxTexel;
  if (!UploadProfileRow(c, elementAtlas, hit, entry, u, v, maxTexel)) return false;
  const GlApi& gl = Gl();
  gl.Color4f(1, 1, 1, 0);
  if (!GlCheck()) return false;
  // Texel j holds sample 2j, which lies j/2 pixels out, so a maxTexel of 100 puts the rim at 50
  // pixels.
  const float r = maxTexel * 0.5f;
  const float rx = r * static_cast<float>(form.stretch);
  const bool pbuffer = brgIsEnabled(BRG_PBUFFER);
  const float h = static_cast<float>(c.height);
  gl.Begin(GL_TRIANGLE_FAN);
  gl.TexCoord2f(0, v);
  gl.Vertex2f(x, pbuffer ? y : h - y);
  for (int32_t i = 0; i <= form.rimSteps; ++i) {
    const float a = static_cast<float>(i * form.angleStep);
    gl.TexCoord2f(u, v);
    // Both branches place the same frame point; without the pbuffer y is mirrored as h - y, so the
    // sine changes sign too.
    if (pbuffer) {
      gl.Vertex2f(x + rx * std::cos(a), y - r * std::sin(a));
    } else {
      gl.Vertex2f(x + rx * std::cos(a), (h - y) + r * std::sin(a));
    }
  }
  gl.End();
  return GlCheck();
}

template <bool kDeep>
void DiscRows(const PixelTarget& t, const ProfileChannels& p, int32_t xMin, int32_t xMax,
              int32_t yMin, int32_t yMax, float fx, float fy, float columnStep) {
  for (int32_t j = 0; yMin + j < yMax; ++j) {
    // Offsets are in quarter pixels, like the profile index: with a columnStep of 4, a pixel 3
    // across and 4 down gives 12 and 16, so about sample 20.
    const int32_t dy = TruncSat(fy - static_cast<float>(4 * j));
    uint8_t* px = t.Red(xMin, yMin + j);
    for (int32_t i = 0; xMin + i < xMax; ++i, px += t.bytesPerPixel) {
      const int32_t dx = TruncSat(fx - columnStep * static_cast<float>(i));
      const int32_t idx = FastHypot32(dx, dy);
      if (!p.Inside(idx)) {
        // Beyond the profile is black: unchanged at 8 bits, +1 at 16.
        if constexpr (kDeep) PixelTarget::ScreenDeep(px, 0, 0, 0);
        continue;
      }
      if constexpr (kDeep) {
        PixelTarget::ScreenDeep(px, p.r16[idx], p.g16[idx], p.b16[idx]);
      } else {
        const uint8_t r = p.r8[idx], g = p.g8[idx], b = p.b8[idx];
        if ((r | g | b) != 0) t.Screen8(px, r, g, b);  // a black sample screens to itself
      }
    }
  }
}

// Every pixel of the clipped box takes the profile sample at four times its
// distance from the centre (the horizontal distance counts half when wide).
void DrawDiscCpu(const DiscForm& form, float x, float y, float radius, const FrameContext& c) {
  // The upper bounds are truncated and exclusive; the margin keeps them from cutting the rim.
  const float e = radius + 2.0f;
  const float k = static_cast<float>(form.stretch);
  const PixelTarget t = PixelTarget::From(c);
  const int32_t xMin = std::max(TruncSat(x - k * e), t.clipLeft);
  const int32_t xMax = std::min(TruncSat(x + k * e), t.clipRight);
  const int32_t yMin = std::max(TruncSat(y - e), t.clipTop);
  const int32_t yMax = std::min(TruncSat(y + e), t.clipBottom);
  if (xMin >= xMax || yMin >= yMax) return;
  // Measured from the clipped corner, so columns cut off at the left still count towards the
  // distance.
  const float fx = (x - static_cast<float>(xMin)) * form.columnStep;
  const float fy = (y - static_cast<float>(yMin)) * 4.0f;
  const ProfileChannels p = ProfileChannels::From(c);
  if (t.deep) {
    DiscRows<true>(t, p, xMin, xMax, yMin, yMax, fx, fy, form.columnStep);
  } else {
    DiscRows<false>(t, p, xMin, xMax, yMin, yMax, fx, fy, form.columnStep);
  }
}

}  // namespace

bool DrawDiscShaped(const DiscForm& form, float x, float y, float radius, FrameContext& c,
                    bool elementAtlas, bool hit, int32_t entry) {
  bool ok = true;
  // A GPU failure does not stop the CPU half; it only shows in the result.
  if (brgIsEnabled(BRG_GPU)) ok = DrawDiscFan(form, x, y, c, elementAtlas, hit, entry);
  if (brgIsEnabled(BRG_CPU)) DrawDiscCpu(form, x, y, radius, c);
  return ok;
}
