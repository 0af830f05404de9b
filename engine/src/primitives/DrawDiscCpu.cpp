#include "DrawDisc.h"

#include "HypotRun.h"
#include "PackedProfile.h"
#include "ScreenLanes.h"

#include <algorithm>
#include <cmath>

#include "engine/PixelTarget.h"
#include "engine/RoundDrawing.h"

namespace {

constexpr int32_t kChunk = 2048;  // a whole row of most frames: pixels are visited row by row

// FastHypot's table index (mn * 256) / mx from a reciprocal of mx: the estimate
// is off by at most one and is corrected with integers, so it equals the
// division exactly. The reciprocals belong to a column or a row and are
// computed once per column run or per row, not per pixel.
inline int32_t HypotIndex(int64_t mn, int64_t mx, double inverse) {
  const int64_t t = mn * 256;
  int64_t q = static_cast<int64_t>(static_cast<double>(t) * inverse);
  q -= q * mx > t;
  q += (q + 1) * mx <= t;
  return static_cast<int32_t>((int64_t{HypotTable[mx == 0 ? 0 : q]} * mx) >> 14);
}

// Distances below 2^22 quarter pixels (a million pixels) keep every product of
// the index computation inside 32 bits.
constexpr int32_t kNear = 1 << 22;


// Sample indices of a run of columns on one row, all distances below kNear:
// four lanes at a time, the quotient estimated in single precision (off by at
// most one below 2^30) and corrected exactly.
void NearIndices(const int32_t* adx, const float* inverse, int32_t n, int32_t ady,
                 float rowInverse, int32_t* index) {
  int32_t i = 0;
#if defined(__SSE2__)
  const __m128i dy4 = _mm_set1_epi32(ady), zero = _mm_setzero_si128(), one = _mm_set1_epi32(1);
  const __m128 rowInv = _mm_set1_ps(rowInverse);
  for (; i + 4 <= n; i += 4) {
    const __m128i dx4 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(adx + i));
    const __m128i wide = _mm_cmpgt_epi32(dx4, dy4);
    const __m128i mx = _mm_or_si128(_mm_and_si128(wide, dx4), _mm_andnot_si128(wide, dy4));
    const __m128i mn = _mm_or_si128(_mm_and_si128(wide, dy4), _mm_andnot_si128(wide, dx4));
    const __m128 inv = _mm_or_ps(_mm_and_ps(_mm_castsi128_ps(wide), _mm_loadu_ps(inverse + i)),
                                 _mm_andnot_ps(_mm_castsi128_ps(wide), rowInv));
    const __m128i t = _mm_slli_epi32(mn, 8);
    __m128i q = _mm_cvttps_epi32(_mm_mul_ps(_mm_cvtepi32_ps(t), inv));
    q = _mm_add_epi32(q, _mm_cmpgt_epi32(MulLo32(q, mx), t));  // too high: one less
    const __m128i fits = _mm_cmpgt_epi32(MulLo32(_mm_add_epi32(q, one), mx), t);
    q = _mm_add_epi32(q, _mm_andnot_si128(fits, one));  // one more still fits: one more
    q = _mm_andnot_si128(_mm_cmpeq_epi32(mx, zero), q);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(index + i), HypotFromTable(q, mx));
  }
#endif
  for (; i < n; ++i) {
    const bool wide = adx[i] > ady;
    index[i] = HypotIndex(wide ? ady : adx[i], wide ? adx[i] : ady,
                          wide ? double{inverse[i]} : double{rowInverse});
  }
}

// Sample indices of a run of columns on the row at vertical distance ady.
void RowIndices(const int32_t* adx, const double* inverse, const float* nearInverse, int32_t n,
                bool nearRun, int32_t ady, int32_t* index) {
  if (nearRun && ady < kNear) {
    NearIndices(adx, nearInverse, n, ady, ady ? 1.0f / static_cast<float>(ady) : 0.0f, index);
    return;
  }
  const double rowInverse = ady ? 1.0 / ady : 0.0;
  for (int32_t i = 0; i < n; ++i) {
    const bool wide = adx[i] > ady;
    index[i] = HypotIndex(wide ? ady : adx[i], wide ? adx[i] : ady, wide ? inverse[i] : rowInverse);
  }
}

// Screen16 of two alpha-first 16-bit pixels with their profile samples at
// once: 65535 - (65535 - a)(65535 - b) >> 16 is ~mulhi(~a, ~b) on each lane,
// exactly; the alpha lanes keep their value. red points at the first pixel's
// red channel, two bytes into the pixel.
inline void ScreenTwoDeep(uint8_t* red, int32_t s0, int32_t s1, int32_t length,
                          const uint16_t* r16, const uint16_t* g16, const uint16_t* b16) {
#if defined(__SSE2__)
  const bool in0 = s0 >= 0 && s0 < length, in1 = s1 >= 0 && s1 < length;
  const __m128i q = _mm_setr_epi16(0, static_cast<int16_t>(in0 ? r16[s0] : 0),
                                   static_cast<int16_t>(in0 ? g16[s0] : 0),
                                   static_cast<int16_t>(in0 ? b16[s0] : 0), 0,
                                   static_cast<int16_t>(in1 ? r16[s1] : 0),
                                   static_cast<int16_t>(in1 ? g16[s1] : 0),
                                   static_cast<int16_t>(in1 ? b16[s1] : 0));
  const __m128i ones = _mm_set1_epi16(-1);
  const __m128i colour = _mm_set_epi16(-1, -1, -1, 0, -1, -1, -1, 0);
  uint8_t* const px = red - 2;
  const __m128i p = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
  const __m128i screened =
      _mm_xor_si128(_mm_mulhi_epu16(_mm_xor_si128(p, ones), _mm_xor_si128(q, ones)), ones);
  _mm_storeu_si128(reinterpret_cast<__m128i*>(px),
                   _mm_or_si128(_mm_and_si128(colour, screened), _mm_andnot_si128(colour, p)));
#else
  for (int32_t s : {s0, s1}) {
    const bool in = s >= 0 && s < length;
    PixelTarget::ScreenDeep(red, in ? r16[s] : 0, in ? g16[s] : 0, in ? b16[s] : 0);
    red += 8;
  }
#endif
}

// The clipped box [xMin, xMax) x [yMin, yMax) and the centre's distance from
// its corner in quarter pixels along each axis.
struct DiscBox {
  int32_t xMin, xMax, yMin, yMax;
  float fx, fy;
  float columnStep;  // quarter pixels per column
};

template <bool kDeep>
void DiscRows(const PixelTarget& t, const ProfileChannels& p, const DiscBox& box,
              const PackedProfile& packed) {
  const int32_t xMin = box.xMin, xMax = box.xMax, yMin = box.yMin, yMax = box.yMax;
  const float fx = box.fx, fy = box.fy, columnStep = box.columnStep;
  const uint8_t *r8 = p.r8, *g8 = p.g8, *b8 = p.b8;
  const uint16_t *r16 = p.r16, *g16 = p.g16, *b16 = p.b16;
  int32_t adx[kChunk];
  double inverse[kChunk];
  float nearInverse[kChunk];
  // Column runs outside, rows inside: a run's distances and reciprocals serve
  // every row of the box.
  for (int32_t i0 = 0; xMin + i0 < xMax; i0 += kChunk) {
    const int32_t n = std::min(kChunk, xMax - xMin - i0);
    bool nearRun = true;
    for (int32_t i = 0; i < n; ++i) {
      const int32_t dx = FloatToIntInFloatRange(fx - columnStep * static_cast<float>(i0 + i));
      adx[i] = dx < 0 ? -dx : dx;
      inverse[i] = adx[i] ? 1.0 / adx[i] : 0.0;
      nearInverse[i] = adx[i] ? 1.0f / static_cast<float>(adx[i]) : 0.0f;
      nearRun = nearRun && adx[i] < kNear;
    }
    // Rows from the centre outwards, alternately above and below: about a
    // centre on a whole or half pixel, rows pair up with equal vertical
    // distances, and the two rows computed last are kept for reuse.
    const int32_t rows = yMax - yMin;
    const int32_t jc = std::clamp(FloatToIntInFloatRange(fy * 0.25f), 0, rows - 1);
    int32_t index[2][kChunk];
    int32_t cachedAdy[2] = {-1, -1};
    int32_t older = 0;
    for (int32_t k = 0; k < 2 * rows; ++k) {
      const int32_t j = k == 0 ? jc : (k & 1) ? jc - (k + 1) / 2 : jc + k / 2;
      if (j < 0 || j >= rows) continue;
      const int32_t dy = FloatToIntInFloatRange(fy - static_cast<float>(4 * j));
      const int32_t ady = dy < 0 ? -dy : dy;
      int32_t slot = ady == cachedAdy[0] ? 0 : ady == cachedAdy[1] ? 1 : -1;
      if (slot < 0) {
        slot = older;
        older ^= 1;
        cachedAdy[slot] = ady;
        RowIndices(adx, inverse, nearInverse, n, nearRun, ady, index[slot]);
      } else if (slot == older) {
        older ^= 1;  // just used: the other slot is now the older
      }
      const int32_t* rowIndex = index[slot];
      uint8_t* px = t.Red(xMin + i0, yMin + j);
      // Locals, not the structs' fields: the pixel stores could alias those.
      const int32_t length = p.length, step = t.bytesPerPixel;
      const uint8_t* table = t.screenTable;
      int32_t i = 0;
#if defined(__SSE2__)
      if (packed.samples) {
        // Alpha-first pixels with the interleaved samples: one load a pixel,
        // four 8-bit or two 16-bit pixels screened at once.
        if constexpr (kDeep) {
          i = ScreenPackedDeep(px, rowIndex, n, packed);
        } else {
          i = ScreenPacked8(px, rowIndex, n, packed);
        }
        px += static_cast<intptr_t>(i) * step;
      }
#endif
      if constexpr (kDeep) {
        if (step == 8) {
          // Alpha-first 16-bit pixels, two to a register.
          for (; i + 2 <= n; i += 2, px += 16) {
            ScreenTwoDeep(px, rowIndex[i], rowIndex[i + 1], length, r16, g16, b16);
          }
        }
      }
      for (; i < n; ++i, px += step) {
        const int32_t s = rowIndex[i];
        const bool inside = s >= 0 && s < length;
        if constexpr (kDeep) {
          // Beyond the profile is black, which still adds 1 at 16 bits.
          if (inside) {
            PixelTarget::ScreenDeep(px, r16[s], g16[s], b16[s]);
          } else {
            PixelTarget::ScreenDeep(px, 0, 0, 0);
          }
        } else if (inside) {
          const uint32_t r = r8[s], g = g8[s], b = b8[s];
          if ((r | g | b) != 0) {  // a black sample screens to itself
            px[0] = table[px[0] * 256 + r];
            px[1] = table[px[1] * 256 + g];
            px[2] = table[px[2] * 256 + b];
          }
        }
      }
    }
  }
}

}  // namespace

// Every pixel of the clipped box takes the profile sample at four times its
// distance from the centre (the horizontal distance counts half when wide).
void DrawDiscCpu(const FrameContext& c, const DiscForm& form, const DiscPlace& disc) {
  const float x = disc.x, y = disc.y, radius = disc.radius;
  const float e = radius + 2.0f;
  const float k = static_cast<float>(form.stretch);
  const PixelTarget t = PixelTarget::From(c);
  const int32_t xMin = std::max(FloatToIntInFloatRange(x - k * e), t.clipLeft);
  const int32_t xMax = std::min(FloatToIntInFloatRange(x + k * e), t.clipRight);
  const int32_t yMin = std::max(FloatToIntInFloatRange(y - e), t.clipTop);
  const int32_t yMax = std::min(FloatToIntInFloatRange(y + e), t.clipBottom);
  if (xMin >= xMax || yMin >= yMax) return;
  const float fx = (x - static_cast<float>(xMin)) * form.columnStep;
  const float fy = (y - static_cast<float>(yMin)) * 4.0f;
  const ProfileChannels p = ProfileChannels::From(c);
  const DiscBox box{xMin, xMax, yMin, yMax, fx, fy, form.columnStep};
  // The largest distance component over the box: the distances fall and rise
  // monotonically along each axis, so it lies at an edge column or row.
  int32_t reach = 0;
  for (float d : {fx, fx - form.columnStep * static_cast<float>(xMax - xMin - 1), fy,
                  fy - static_cast<float>(4 * (yMax - yMin - 1))}) {
    const int32_t v = FloatToIntInFloatRange(d);
    reach = std::max(reach, v < 0 ? -v : v);
  }
  const PackedSamples samples(t, p, reach);
  if (t.deep) {
    DiscRows<true>(t, p, box, samples.Get());
  } else {
    DiscRows<false>(t, p, box, samples.Get());
  }
}
