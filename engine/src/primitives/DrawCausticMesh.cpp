#include <algorithm>
#include <cmath>

#include "EllipseCpu.h"
#include "HypotRun.h"

#include "engine/GlLayer.h"
#include "engine/PixelTarget.h"
#include "engine/ProfileUpload.h"
#include "engine/RoundDrawing.h"
#include "engine/WorkBuffer.h"
#include "glbridge/glbridge.h"

namespace {

constexpr int32_t kCurveLo = -495, kCurveHi = 499, kCurveCount = kCurveHi - kCurveLo + 1;
constexpr int32_t kMaxGridColumns = 80;  // the grid step keeps a row at 72 points or fewer

// Work memory of one call: curve tables and the column and row parts of the
// mapping, sized to the offsets the call visits.
struct CausticWork {
  float* w1;
  float* w2;
  float* w3;
  float* colU;  // sx cs X per column offset from c0
  float* colV;  // sx sn X
  float* rowU;  // sn Y per row offset from r0
  float* rowV;  // cs Y
  uint16_t* shade;
  int32_t c0, r0;
};

struct CausticPoint {
  int32_t sample;  // profile sample, at most 512
  int32_t ku;      // curve index of the shade
};

int32_t CurveIndex(float x) { return std::clamp(FloatToIntInFloatRange(x), kCurveLo, kCurveHi) - kCurveLo; }

// The warped offset of a grid point or pixel in quarter samples, before its
// distance is taken, and the curve index of its shade.
inline void CausticOffset(const CausticWork& w, int32_t ox, int32_t oy, int32_t& a, int32_t& b,
                          int32_t& ku) {
  const float u = w.colU[ox - w.c0] + w.rowU[oy - w.r0];
  const float v = w.rowV[oy - w.r0] - w.colV[ox - w.c0];
  const int32_t kv = CurveIndex(250.0f * v);
  const float v1 = v - w.w1[kv];
  ku = CurveIndex(250.0f * u);
  const float v2 = v1 * w.w3[ku];
  const float u2 = u + w.w2[ku];
  a = FloatToIntInFloatRange(255.0f * u2);
  b = FloatToIntInFloatRange(255.0f * v2);
}

CausticPoint MapCaustic(const CausticWork& w, int32_t ox, int32_t oy) {
  int32_t a, b, ku;
  CausticOffset(w, ox, oy, a, b, ku);
  return {std::min(FastHypot32(a, b), 512), ku};
}

struct GridVertex {
  float x, y, s, r, g, b;
};

// The caustic on the GPU: a grid of textured quads whose vertices carry the
// warped sample as texture coordinate and the shade times the gains as colour.
bool DrawCausticGrid(const CausticWork& w, FrameContext& c, int32_t ix, int32_t iy, int32_t c1,
                     int32_t r1, int32_t step, bool elementAtlas, bool hit, int32_t entry) {
  float u, v, maxTexel;
  if (!UploadProfileRow(c, elementAtlas, hit, entry, u, v, maxTexel)) return false;
  const GlApi& gl = Gl();
  gl.TexEnvf(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
  if (!GlCheck()) return false;
  if (w.c0 < c1 && w.r0 < r1) {
    const bool pbuffer = brgIsEnabled(BRG_PBUFFER);
    const float h = static_cast<float>(c.height);
    GridVertex rows[2][kMaxGridColumns];
    int32_t n = 0;
    gl.Begin(GL_QUADS);
    for (int32_t oy = w.r0, row = 0; oy < r1 + step; oy += step, ++row) {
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

constexpr int32_t kRun = 256;

template <bool kDeep>
void CausticRows(const CausticWork& w, const FrameContext& c, int32_t ix, int32_t iy,
                 int32_t c1, int32_t r1) {
  const PixelTarget t = PixelTarget::From(c);
  const ProfileChannels p = ProfileChannels::From(c);
  const int32_t step = t.bytesPerPixel;
  int32_t a[kRun], b[kRun], ku[kRun], d[kRun];
  for (int32_t oy = w.r0; oy < r1; ++oy) {
    uint8_t* px = t.Red(ix + w.c0, iy + oy);
    for (int32_t o0 = w.c0; o0 < c1; o0 += kRun) {
      const int32_t n = std::min(kRun, c1 - o0);
      for (int32_t i = 0; i < n; ++i) CausticOffset(w, o0 + i, oy, a[i], b[i], ku[i]);
      HypotRun(a, b, n, d);
      for (int32_t i = 0; i < n; ++i, px += step) {
        const int32_t s = std::min(d[i], 512);
        const bool inside = p.Inside(s);
        if constexpr (kDeep) {
          // Unshaded at 16 bits.
          if (inside) {
            PixelTarget::ScreenDeep(px, p.r16[s], p.g16[s], p.b16[s]);
          } else {
            PixelTarget::ScreenDeep(px, 0, 0, 0);
          }
        } else if (inside) {
          const uint32_t shade = w.shade[ku[i]];
          const uint32_t r = (p.r8[s] * shade) >> 8, g = (p.g8[s] * shade) >> 8,
                         bl = (p.b8[s] * shade) >> 8;
          if ((r | g | bl) != 0) {
            t.Screen8(px, static_cast<uint8_t>(r), static_cast<uint8_t>(g),
                      static_cast<uint8_t>(bl));
          }
        }
      }
    }
  }
}

}  // namespace

// The gains colour the GPU mesh only; the CPU mesh draws the profile as it is,
// and at 16 bits without the shade. The two paths differ there by design.
bool DrawCausticMesh(FrameContext& c, float x, float y, float size, float warpU, float warpV,
                     float angle, float shade, float taper, bool anamorphic, bool elementAtlas,
                     bool hit, int32_t entry) {
  size = std::max(size, 4.0f);
  if (!std::isfinite(size)) return true;
  // A centre or angle that is not a number places the mesh nowhere: its box
  // is empty (and not a mesh at the frame's origin).
  const bool placed = std::isfinite(x) && std::isfinite(y) && std::isfinite(angle);
  const int32_t ix = FloatToIntInFloatRange(x), iy = FloatToIntInFloatRange(y);
  const float fx = static_cast<float>(ix) - x, fy = static_cast<float>(iy) - y;
  const int32_t b = std::min(FloatToIntInFloatRange(1.5f * size), int32_t{1} << 28);
  const float a = -angle * kRadiansPerDegree572;
  const float sn = std::sin(a), cs = std::cos(a);
  const float sx = anamorphic ? 0.5f : 1.0f;

  const PixelTarget t = PixelTarget::From(c);
  const int32_t half = anamorphic ? 2 * b : b;
  int32_t c0, c1, r0, r1;
  ClipOffsets(ix, half, t.clipLeft, t.clipRight, c0, c1);
  ClipOffsets(iy, b, t.clipTop, t.clipBottom, r0, r1);
  if (!placed) c1 = c0, r1 = r0;
  const bool gpu = brgIsEnabled(BRG_GPU), cpu = brgIsEnabled(BRG_CPU);
  const bool empty = c0 >= c1 || r0 >= r1;
  if (empty) {
    // Nothing to map: no work memory. The GPU part still uploads a missed
    // row, so that the cache entry claimed for it holds its profile.
    CausticWork none{};
    none.c0 = c0;
    none.r0 = r0;
    return !gpu || DrawCausticGrid(none, c, ix, iy, c1, r1, 1, elementAtlas, hit, entry);
  }
  const int32_t width = std::max(c1 - c0, 0);
  const int32_t step = width < 36 ? 1 : width / 36;
  // The GPU grid reaches one step past the box on each axis.
  const int32_t cEnd = gpu ? c1 + step : c1, rEnd = gpu ? r1 + step : r1;
  const int32_t nc = std::max(cEnd - c0, 0), nr = std::max(rEnd - r0, 0);

  const uint64_t realBytes = (uint64_t{3} * kCurveCount + 2ull * nc + 2ull * nr) * sizeof(float);
  const WorkBuffer shadeBlock(kCurveCount * sizeof(uint16_t));
  const WorkBuffer realBlock(realBytes);
  if (!shadeBlock || !realBlock) return false;
  CausticWork w;
  w.shade = shadeBlock.As<uint16_t>();
  w.w1 = realBlock.As<float>();
  w.w2 = w.w1 + kCurveCount;
  w.w3 = w.w2 + kCurveCount;
  w.colU = w.w3 + kCurveCount;
  w.colV = w.colU + nc;
  w.rowU = w.colV + nc;
  w.rowV = w.rowU + nr;
  w.c0 = c0;
  w.r0 = r0;

  for (int32_t k = kCurveLo; k <= kCurveHi; ++k) {
    const float fk = static_cast<float>(k);
    w.w1[k - kCurveLo] = CausticCurve1(fk, warpV);
    w.w2[k - kCurveLo] = CausticCurve2(fk, warpU);
    w.w3[k - kCurveLo] = CausticCurve3(fk, taper);
    // 255 (1 - shade) + 255 |shade sin²(2t)|; a shade above 1 drives it below
    // 0 for some k, so it is kept in 0..255.
    const float q = std::sin(2.0f * CausticCurveAngle(fk));
    const float s = 255.0f * (1.0f - shade) + 255.0f * std::fabs(shade * (q * q));
    w.shade[k - kCurveLo] = static_cast<uint16_t>(std::clamp(FloatToIntInFloatRange(s), 0, 255));
  }
  for (int32_t ox = c0; ox < cEnd; ++ox) {
    const float X = (static_cast<float>(ox) + fx) / size;
    w.colU[ox - c0] = sx * cs * X;
    w.colV[ox - c0] = sx * sn * X;
  }
  for (int32_t oy = r0; oy < rEnd; ++oy) {
    const float Y = (static_cast<float>(oy) + fy) / size;
    w.rowU[oy - r0] = sn * Y;
    w.rowV[oy - r0] = cs * Y;
  }

  bool ok = true;
  if (gpu) ok = DrawCausticGrid(w, c, ix, iy, c1, r1, step, elementAtlas, hit, entry);
  if (cpu) {
    if (t.deep) {
      CausticRows<true>(w, c, ix, iy, c1, r1);
    } else {
      CausticRows<false>(w, c, ix, iy, c1, r1);
    }
  }
  return ok;
}
