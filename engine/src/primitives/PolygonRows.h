// The row walk shared by the two polygon fills: for each row, the span ends
// the scanline span finders give (the first two crossing edges in table
// order, the same float operations), found from a list of the edges the row
// crosses instead of a search of the whole edge table, and only over the rows
// where a span can reach the clip columns.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include "PolygonColumns.h"
#include "engine/PolygonDrawing.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// One edge, top end first: the rows y it crosses (top < y <= bottom) and the
// differences the crossing and the colours are interpolated with.
struct RowEdge {
  int32_t first, last;  // empty (first > last) for horizontal and undefined edges
  float topX, topY, dx, dy;
  float from[4], delta[4];  // r, g, b, a at the top end and to the bottom end
};

// The two crossing edges of a row in table order, where they cross it and how
// far along each (t in (0, 1] for finite vertices).
struct RowEnds {
  const RowEdge* edge[2];
  float x[2], t[2];
};

// floor(v), exact for every float, held within +-2^30 so the row bounds
// never overflow; NaN gives `otherwise`. An edge crosses the rows y with
// top < y <= bottom: from floor(top) + 1 to floor(bottom).
inline int32_t FloorRow(float v, int32_t otherwise) {
  if (!(v == v)) return otherwise;
  constexpr double kFar = 1073741824.0;
  return static_cast<int32_t>(std::clamp(std::floor(static_cast<double>(v)), -kFar, kFar));
}

class PolygonRows {
 public:
  // The rows from yFirst to yLast of a prepared polygon, less those at both
  // ends where no span can reach the columns [clipLeft, clipRight); the
  // colour differences only when `shaded`.
  PolygonRows(const ScanPolygon& polygon, int32_t yFirst, int32_t yLast, int32_t clipLeft,
              int32_t clipRight, bool shaded);

  int32_t First() const { return first_; }
  int32_t Last() const { return last_; }

  // The span ends on row y, the rows asked in increasing order from First():
  // false when fewer than two edges cross it.
  bool Ends(int32_t y, RowEnds& ends) {
    // Edges that end above y leave the list, those that start at or above it
    // join in table order.
    int32_t kept = 0;
    for (int32_t k = 0; k < activeCount_; ++k) {
      if (edges_[active_[k]].last >= y) active_[kept++] = active_[k];
    }
    activeCount_ = kept;
    for (; next_ < waiting_ && edges_[order_[next_]].first <= y; ++next_) {
      const int16_t e = order_[next_];
      if (edges_[e].last < y) continue;
      int32_t k = activeCount_++;
      for (; k > 0 && active_[k - 1] > e; --k) active_[k] = active_[k - 1];
      active_[k] = e;
    }
    if (activeCount_ < 2) return false;
    const float fy = static_cast<float>(y);
    for (int32_t j = 0; j < 2; ++j) {
      const RowEdge& e = edges_[active_[j]];
      const float t = (fy - e.topY) / e.dy;
      ends.edge[j] = &e;
      ends.t[j] = t;
      ends.x[j] = e.topX + t * e.dx;
    }
    return true;
  }

 private:
  void Narrow(int32_t clipLeft, int32_t clipRight, bool moderate);

  RowEdge edges_[kMaxPolygonVertices];
  int16_t order_[kMaxPolygonVertices];   // edges crossing a walked row, by first row
  int16_t active_[kMaxPolygonVertices];  // edges crossing the current row, in table order
  int32_t count_ = 0, waiting_ = 0, next_ = 0, activeCount_ = 0;
  int32_t first_, last_;
};

// The ends of a row's span in order, left first.
inline void OrderEnds(const RowEnds& ends, float& left, float& right) {
  const bool firstLeft = ends.x[0] < ends.x[1];
  left = firstLeft ? ends.x[0] : ends.x[1];
  right = firstLeft ? ends.x[1] : ends.x[0];
}

// The shaded span of a row: its ends and their colours, as
// ScanlineSpanGouraud gives them.
inline void ShadedSpan(const RowEnds& ends, ScanSpan& span) {
  const int32_t l = ends.x[0] < ends.x[1] ? 0 : 1;
  span.left = ends.x[l];
  span.right = ends.x[1 - l];
#if defined(__SSE2__)
  // The four channels of an end in the lanes of one register: the same
  // multiplication and addition, the same test and truncation.
  const __m128 zero = _mm_setzero_ps(), top = _mm_set1_ps(255.0f);
  __m128i level[2];
  for (int32_t j = 0; j < 2; ++j) {
    const RowEdge& e = *ends.edge[j];
    const __m128 v = _mm_add_ps(_mm_loadu_ps(e.from),
                                _mm_mul_ps(_mm_loadu_ps(e.delta), _mm_set1_ps(ends.t[j])));
    const __m128 inRange = _mm_and_ps(_mm_cmpge_ps(v, zero), _mm_cmple_ps(v, top));
    level[j] = _mm_and_si128(_mm_cvttps_epi32(v), _mm_castps_si128(inRange));
  }
  const __m128i words = _mm_packs_epi32(level[l], level[1 - l]);
  alignas(16) uint8_t bytes[16];
  _mm_store_si128(reinterpret_cast<__m128i*>(bytes), _mm_packus_epi16(words, words));
  std::memcpy(span.leftColour, bytes, 4);
  std::memcpy(span.rightColour, bytes + 4, 4);
#else
  uint8_t c[2][4];
  for (int32_t j = 0; j < 2; ++j) {
    const RowEdge& e = *ends.edge[j];
    for (int32_t ch = 0; ch < 4; ++ch) {
      const float v = e.from[ch] + e.delta[ch] * ends.t[j];
      c[j][ch] = v >= 0.0f && v <= 255.0f ? static_cast<uint8_t>(v) : 0;
    }
  }
  for (int32_t ch = 0; ch < 4; ++ch) {
    span.leftColour[ch] = c[l][ch];
    span.rightColour[ch] = c[1 - l][ch];
  }
#endif
}

// The row loop of both fills over a prepared polygon and the clip rectangle
// [clipLeft, clipRight) x [clipTop, clipBottom): draw(y, ends, first, x0, x1)
// for every row whose span covers a clip column, where first is the span's
// first column and x0..x1 the clip columns it covers. The colour differences
// are made only when `shaded`.
template <class Draw>
void ForEachDrawnRow(const ScanPolygon& polygon, int32_t clipLeft, int32_t clipTop,
                     int32_t clipRight, int32_t clipBottom, bool shaded, Draw&& draw) {
  const int32_t yFirst = std::max(polygon.yMin, clipTop);
  const int32_t yLast = std::min(polygon.yMax, clipBottom - 1);
  if (yFirst > yLast || PolygonMissesColumns(polygon, clipLeft, clipRight)) return;
  PolygonRows rows(polygon, yFirst, yLast, clipLeft, clipRight, shaded);
  for (int32_t y = rows.First(); y <= rows.Last(); ++y) {
    RowEnds ends;
    if (!rows.Ends(y, ends)) continue;
    float left, right;
    OrderEnds(ends, left, right);
    const int64_t first = PolygonColumn(left) + 1;
    const int64_t x0 = std::max<int64_t>(first, clipLeft);
    const int64_t x1 = std::min<int64_t>(PolygonColumn(right), clipRight - 1);
    if (x0 <= x1) draw(y, ends, first, x0, x1);
  }
}
