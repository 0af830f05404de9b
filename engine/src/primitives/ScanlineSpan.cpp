#include "engine/PolygonDrawing.h"

namespace {

// The first two edges in table order that the line y crosses, counting an
// edge from just below its upper end down to its lower end, so a vertex
// shared by two edges is met once and horizontal edges never. Returns how
// many were found (at most two).
int32_t CrossingEdges(const ScanPolygon& p, float y, int32_t found[2]) {
  int32_t k = 0;
  for (int32_t i = 0; i < p.count && k < 2; ++i) {
    const float top = p.vertices[p.edgeFrom[i]].y;
    const float bottom = p.vertices[p.edgeTo[i]].y;
    if (top < y && y <= bottom) found[k++] = i;
  }
  return k;
}

}  // namespace

bool ScanlineSpanFlat(const ScanPolygon& polygon, float y, ScanSpan& span) {
  int32_t e[2];
  if (CrossingEdges(polygon, y, e) < 2) return false;
  float x[2];
  for (int32_t j = 0; j < 2; ++j) {
    const ScanVertex& a = polygon.vertices[polygon.edgeFrom[e[j]]];
    const ScanVertex& b = polygon.vertices[polygon.edgeTo[e[j]]];
    const float t = (y - a.y) / (b.y - a.y);
    x[j] = a.x + t * (b.x - a.x);
  }
  const bool firstLeft = x[0] < x[1];
  span.left = firstLeft ? x[0] : x[1];
  span.right = firstLeft ? x[1] : x[0];
  return true;
}

bool ScanlineSpanGouraud(const ScanPolygon& polygon, float y, ScanSpan& span) {
  int32_t e[2];
  if (CrossingEdges(polygon, y, e) < 2) return false;
  float x[2];
  uint8_t c[2][4];
  for (int32_t j = 0; j < 2; ++j) {
    const ScanVertex& a = polygon.vertices[polygon.edgeFrom[e[j]]];
    const ScanVertex& b = polygon.vertices[polygon.edgeTo[e[j]]];
    const float t = (y - a.y) / (b.y - a.y);
    x[j] = a.x + t * (b.x - a.x);
    const uint8_t from[4] = {a.r, a.g, a.b, a.a};
    const uint8_t to[4] = {b.r, b.g, b.b, b.a};
    for (int32_t ch = 0; ch < 4; ++ch) {
      const float v = static_cast<float>(from[ch]) +
                      static_cast<float>(int32_t{to[ch]} - int32_t{from[ch]}) * t;
      // t lies in (0, 1], so v stays in 0..255; only an infinite vertex
      // (t undefined) fails the test.
      c[j][ch] = v >= 0.0f && v <= 255.0f ? static_cast<uint8_t>(v) : 0;
    }
  }
  const int32_t l = x[0] < x[1] ? 0 : 1;
  span.left = x[l];
  span.right = x[1 - l];
  for (int32_t ch = 0; ch < 4; ++ch) {
    span.leftColour[ch] = c[l][ch];
    span.rightColour[ch] = c[1 - l][ch];
  }
  return true;
}
