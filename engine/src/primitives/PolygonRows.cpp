#include "PolygonRows.h"

#include <limits>

namespace {

// Within this distance of the origin a span end computed in float lies less
// than a pixel from the exact crossing, far inside the two-pixel margin the
// narrowing keeps around the clip columns.
constexpr float kModerate = 1048576.0f;
constexpr double kMargin = 2.0;

// A range of rows, empty while first > last.
struct RowRange {
  int32_t first = std::numeric_limits<int32_t>::max();
  int32_t last = std::numeric_limits<int32_t>::min();
  void Add(int32_t a, int32_t b) {
    if (a > b) return;
    first = std::min(first, a);
    last = std::max(last, b);
  }
};

}  // namespace

PolygonRows::PolygonRows(const ScanPolygon& polygon, int32_t yFirst, int32_t yLast,
                         int32_t clipLeft, int32_t clipRight, bool shaded)
    : first_(yFirst), last_(yLast) {
  count_ = std::clamp<int32_t>(polygon.count, 0, kMaxPolygonVertices);
  bool moderate = true;
  for (int32_t i = 0; i < count_; ++i) {
    const ScanVertex& a = polygon.vertices[polygon.edgeFrom[i]];
    const ScanVertex& b = polygon.vertices[polygon.edgeTo[i]];
    moderate = moderate && std::fabs(a.x) < kModerate && std::fabs(a.y) < kModerate &&
               std::fabs(b.x) < kModerate && std::fabs(b.y) < kModerate;
    RowEdge& e = edges_[i];
    // top < y: y from floor(top) + 1; y <= bottom: up to floor(bottom).
    e.first = FloorRow(a.y, std::numeric_limits<int32_t>::max() - 1) + 1;
    e.last = FloorRow(b.y, std::numeric_limits<int32_t>::min());
    e.topX = a.x;
    e.topY = a.y;
    e.dx = b.x - a.x;
    e.dy = b.y - a.y;
    if (shaded) {
      const uint8_t from[4] = {a.r, a.g, a.b, a.a};
      const uint8_t to[4] = {b.r, b.g, b.b, b.a};
      for (int32_t ch = 0; ch < 4; ++ch) {
        e.from[ch] = static_cast<float>(from[ch]);
        e.delta[ch] = static_cast<float>(int32_t{to[ch]} - int32_t{from[ch]});
      }
    }
  }
  Narrow(clipLeft, clipRight, moderate);
  // The edges that cross a walked row, by their first row (table order
  // among equals, though the list of a row keeps table order anyway).
  for (int32_t i = 0; i < count_; ++i) {
    const RowEdge& e = edges_[i];
    if (e.first > e.last || e.last < first_ || e.first > last_) continue;
    int32_t k = waiting_++;
    for (; k > 0 && edges_[order_[k - 1]].first > e.first; --k) order_[k] = order_[k - 1];
    order_[k] = static_cast<int16_t>(i);
  }
}

// A row can be left out when no edge crossing it lies near the column band
// and the edges crossing it do not lie on both sides of the band: then both
// ends of its span lie left of clipLeft or both at or right of clipRight,
// and it covers no clip column. Each edge's rows split, in order, into those
// left or right of the band, those near it and those on the other side
// (x is linear in y). Kept are the rows of all the near parts, and the rows
// shared by the hull of all the left parts and the hull of all the right
// parts, with a row of slack at each bound. Far or undefined vertices keep
// every row.
void PolygonRows::Narrow(int32_t clipLeft, int32_t clipRight, bool moderate) {
  if (first_ > last_ || !moderate) return;
  const double bandLeft = clipLeft - kMargin, bandRight = clipRight + kMargin;
  const auto side = [&](double x) { return x < bandLeft ? 0 : x > bandRight ? 2 : 1; };
  RowRange parts[3];  // left, near, right
  for (int32_t i = 0; i < count_; ++i) {
    const RowEdge& e = edges_[i];
    const int32_t f = std::max(e.first, first_), l = std::min(e.last, last_);
    if (f > l) continue;
    // The exact crossings of the first and the last of these rows.
    const double x0 = double{e.topX}, y0 = double{e.topY}, dx = double{e.dx}, dy = double{e.dy};
    const double xs = x0 + (f - y0) / dy * dx, xe = x0 + (l - y0) / dy * dx;
    if (f == l || xs == xe) {
      parts[side(xs)].Add(f, l);
      continue;
    }
    // Where x meets the band's two bounds, in rows, with a row of slack.
    const double perRow = (xe - xs) / (l - f);
    const double r0 = f + (bandLeft - xs) / perRow, r1 = f + (bandRight - xs) / perRow;
    const double lo = std::clamp(std::floor(std::min(r0, r1)) - 1.0, f - 1.0, l + 1.0);
    const double hi = std::clamp(std::ceil(std::max(r0, r1)) + 1.0, f - 1.0, l + 1.0);
    const int32_t nearFirst = std::max(f, static_cast<int32_t>(lo));
    const int32_t nearLast = std::min(l, static_cast<int32_t>(hi));
    if (nearFirst > nearLast) {
      // The band is met outside these rows: all of them lie on one side.
      parts[side(xs)].Add(f, l);
      parts[side(xe)].Add(f, l);
      continue;
    }
    parts[1].Add(nearFirst, nearLast);
    parts[side(xs)].Add(f, nearFirst - 1);
    parts[side(xe)].Add(nearLast + 1, l);
  }
  RowRange keep = parts[1];
  keep.Add(std::max(parts[0].first, parts[2].first), std::min(parts[0].last, parts[2].last));
  first_ = std::max(first_, keep.first);
  last_ = std::min(last_, keep.last);
}
