#include "DrawCausticMesh.h"

#include <algorithm>
#include <cmath>

#include "ClipOffsets.h"
#include "engine/PixelTarget.h"
#include "engine/WorkBuffer.h"
#include "glbridge/glbridge.h"

// The gains colour the GPU mesh only; the CPU mesh draws the profile as it is,
// and at 16 bits without the shade. The two paths differ there by design.
bool DrawCausticMesh(FrameContext& c, const CausticMesh& mesh, const ElementRow& row) {
  const float x = mesh.x, y = mesh.y, angle = mesh.angle;
  const float warpU = mesh.warpU, warpV = mesh.warpV, shade = mesh.shade, taper = mesh.taper;
  const bool anamorphic = mesh.anamorphic;
  const float size = std::max(mesh.size, 4.0f);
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
    none.ix = ix, none.iy = iy;
    none.c0 = c0, none.c1 = c1;
    none.r0 = r0, none.r1 = r1;
    none.step = 1;
    return !gpu || DrawCausticMeshGl(c, none, row);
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
  w.ix = ix, w.iy = iy;
  w.c0 = c0, w.c1 = c1;
  w.r0 = r0, w.r1 = r1;
  w.step = step;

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
  if (gpu) ok = DrawCausticMeshGl(c, w, row);
  if (cpu) DrawCausticMeshCpu(c, w);
  return ok;
}
