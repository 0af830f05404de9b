/*
 * Draws a rotated, flattened ellipse by screening a radial profile onto the frame. The entry
 * function clips a box around the centre, fills tables of rotation products per column and row
 * plus an optional fade ramp, then picks one of four row loops by pixel depth and fade. With the
 * products tabled, turning a pixel costs one subtraction and one addition. The tables share one
 * engine allocation, made before the first pixel is written and freed after the loop.
 */
#include "EllipseCpu.h"

#include <algorithm>
#include <cmath>

#include "engine/FlareEngine.h"
#include "engine/PixelTarget.h"
#include "engine/RoundDrawing.h"

namespace {

// Offsets visited along one axis: -half .. half - 1 around the centre pixel,
// cut to the clip range [lo, hi).
void ClipOffsets(int32_t centre, int32_t half, int32_t lo, int32_t hi, int32_t& first,
                 int32_t& end) {
  // The subtraction is 64-bit because a saturated centre could overflow it in 32 bits. With centre
  // 10, half 150 and clip 0 to 100, the offsets run from -10 up to but not including 90.
  first = static_cast<int32_t>(std::max<int64_t>(-int64_t{half}, int64_t{lo} - centre));
  end = static_cast<int32_t>(std::min<int64_t>(half, int64_t{hi} - centre));
}

// Views into a single block, so none of them is freed on its own. Entry 0 belongs to the first
// visited column, row or fade index, not to offset zero.
struct EllipseTables {
  float* colSn;  // sn * X per visited column
  float* colCs;  // cs * X
  float* rowSn;  // sn * Y per visited row
  float* rowCs;  // cs * Y
  uint16_t* fade;
};

// Depth and fade are template parameters, so neither is tested per pixel. The ranges must already
// be clipped, as the loop writes without further bounds checks.
template <bool kDeep, bool kFaded>
void EllipseRows(const PixelTarget& t, const ProfileChannels& p, const EllipseTables& tb,
                 int32_t ix, int32_t iy, int32_t c0, int32_t c1, int32_t r0, int32_t r1,
                 float invFlatten, int32_t b2, int32_t gLo, int32_t gHi) {
  for (int32_t oy = r0; oy < r1; ++oy) {
    const float snY = tb.rowSn[oy - r0];
    const float csY = tb.rowCs[oy - r0];
    uint8_t* px = t.Red(ix + c0, iy + oy);
    for (int32_t ox = c0; ox < c1; ++ox, px += t.bytesPerPixel) {
      const float e1 = tb.colCs[ox - c0] - snY;
      const float e2 = csY + tb.colSn[ox - c0];
      const int32_t idx = FastHypot32(TruncSat(e1), TruncSat(e2 * invFlatten));
      uint32_t r = 0, g = 0, b = 0;
      // A distance outside the profile leaves the colour black.
      if (p.Inside(idx)) {
        if constexpr (kDeep) {
          r = p.r16[idx], g = p.g16[idx], b = p.b16[idx];
        } else {
          r = p.r8[idx], g = p.g8[idx], b = p.b8[idx];
        }
      }
      if constexpr (kFaded) {
        int32_t gi = TruncSat(e2);
        if (gi < -b2) gi = -b2;
        if (gi >= b2) gi = b2 - 2;  // the fade's last entry is not reached from above
        // Keeps the lookup inside the table, which covers gLo to gHi only.
        gi = std::clamp(gi, gLo, gHi);
        const uint32_t f = tb.fade[gi - gLo];
        if constexpr (kDeep) {
          r = (r * f) >> 16, g = (g * f) >> 16, b = (b * f) >> 16;
        } else {
          // The shift divides by 256, not 255, so full fade still costs a level: 255 * 255 >> 8 is
          // 254.
          r = (r * f) >> 8, g = (g * f) >> 8, b = (b * f) >> 8;
        }
      }
      if constexpr (kDeep) {
        PixelTarget::ScreenDeep(px, static_cast<uint16_t>(r), static_cast<uint16_t>(g),
                                static_cast<uint16_t>(b));
      } else if ((r | g | b) != 0) {
        t.Screen8(px, static_cast<uint8_t>(r), static_cast<uint8_t>(g), static_cast<uint8_t>(b));
      }
    }
  }
}

}  // namespace

bool DrawEllipseCpu(const FrameContext& c, float x, float y, float radius, float flatten,
                    float angle, bool anamorphic, const EllipseFade* fade) {
  // The floor also keeps b at 6 or more, so the fade's span is never zero.
  radius = std::max(radius, 4.0f);
  const float invFlatten = 1.0f / flatten;
  // A flatten of 0 (an element one and a half frame widths from the centre)
  // collapses the ellipse to a line: nothing is drawn.
  if (!std::isfinite(invFlatten) || !std::isfinite(radius)) return true;
  const int32_t ix = TruncSat(x), iy = TruncSat(y);
  // Adding fx to a whole offset gives the distance from the true centre: x = 10.75 gives ix = 10
  // and fx = -0.75.
  const float fx = static_cast<float>(ix) - x, fy = static_cast<float>(iy) - y;
  const int32_t b = std::min(TruncSat(1.5f * radius), int32_t{1} << 28);
  const float a = angle * kRoundDegToRad;
  const float sn = std::sin(-a), cs = std::cos(-a);
  // Distances are in quarter pixels. Anamorphic halves the x factor while the box doubles in
  // width, so the profile is stretched twofold across.
  const float sx = anamorphic ? 2.0f : 4.0f;

  const PixelTarget t = PixelTarget::From(c);
  int32_t c0, c1, r0, r1;
  ClipOffsets(ix, anamorphic ? 2 * b : b, t.clipLeft, t.clipRight, c0, c1);
  ClipOffsets(iy, b, t.clipTop, t.clipBottom, r0, r1);
  if (c0 >= c1 || r0 >= r1) return true;

  // The fade's index is the turned vertical offset e2, bounded over the box by
  // |X| + |Y|: its table needs only that part of -2B .. 2B - 1.
  const int32_t b2 = 2 * b;
  int32_t gLo = 0, gHi = -1;
  if (fade) {
    const float xEdge = std::max(std::fabs(sx * (static_cast<float>(c0) + fx)),
                                 std::fabs(sx * (static_cast<float>(c1 - 1) + fx)));
    const float yEdge = std::max(std::fabs(4.0f * (static_cast<float>(r0) + fy)),
                                 std::fabs(4.0f * (static_cast<float>(r1 - 1) + fy)));
    // For offsets -10 to 9 on both axes and no fraction, reach is 40 + 40 + 2 = 82, so 165 entries
    // serve instead of 600 at radius 100.
    const int32_t reach = TruncSat(xEdge + yEdge) + 2;
    gLo = std::max(-b2, -reach);
    gHi = std::min(b2 - 1, reach);
  }
  const int32_t nc = c1 - c0, nr = r1 - r0, ng = gHi - gLo + 1;
  const uint64_t bytes = (uint64_t{2} * nc + uint64_t{2} * nr) * sizeof(float) +
                         static_cast<uint64_t>(std::max(ng, 0)) * sizeof(uint16_t);
  FlareEngine& engine = Engine();
  if (!engine.zeroAlloc || !engine.free || bytes > 0xFFFFFFFFu) return false;
  void* block = engine.zeroAlloc(static_cast<uint32_t>(bytes));
  if (!block) return false;
  EllipseTables tb;
  tb.colSn = static_cast<float*>(block);
  tb.colCs = tb.colSn + nc;
  tb.rowSn = tb.colCs + nc;
  tb.rowCs = tb.rowSn + nr;
  // The 16-bit table comes last, so the float tables before it stay aligned.
  tb.fade = reinterpret_cast<uint16_t*>(tb.rowCs + nr);

  for (int32_t j = c0; j < c1; ++j) {
    const float X = sx * (static_cast<float>(j) + fx);
    tb.colSn[j - c0] = sn * X;
    tb.colCs[j - c0] = cs * X;
  }
  for (int32_t j = r0; j < r1; ++j) {
    const float Y = 4.0f * (static_cast<float>(j) + fy);
    tb.rowSn[j - r0] = Y * sn;
    tb.rowCs[j - r0] = cs * Y;
  }
  const bool deep = t.deep;
  if (fade) {
    const float m = deep ? 65535.0f : 255.0f;
    // A start of 1 would make the divisor 1 - start zero.
    const float start = fade->start == 1.0f ? 0.0f : fade->start;
    const float span = static_cast<float>(4 * int64_t{b});
    for (int32_t k = gLo; k <= gHi; ++k) {
      float s = static_cast<float>(k + b2) / span;
      if (fade->reversed) s = 1.0f - s;
      const float g = m - m * fade->strength * (s - start) / (1.0f - start);
      // Before the start g exceeds m, and the clamp holds it at full brightness. With start 0,
      // strength 1 and b = 150, index 0 gives s = 0.5 and an 8-bit entry of 127.
      tb.fade[k - gLo] = static_cast<uint16_t>(std::clamp(TruncSat(g), 0, TruncSat(m)));
    }
  }

  const ProfileChannels p = ProfileChannels::From(c);
  if (deep && fade) {
    EllipseRows<true, true>(t, p, tb, ix, iy, c0, c1, r0, r1, invFlatten, b2, gLo, gHi);
  } else if (deep) {
    EllipseRows<true, false>(t, p, tb, ix, iy, c0, c1, r0, r1, invFlatten, b2, gLo, gHi);
  } else if (fade) {
    EllipseRows<false, true>(t, p, tb, ix, iy, c0, c1, r0, r1, invFlatten, b2, gLo, gHi);
  } else {
    EllipseRows<false, false>(t, p, tb, ix, iy, c0, c1, r0, r1, invFlatten, b2, gLo, gHi);
  }
  engine.free(block);
  return true;
}
