#include <utility>

#include "engine/Maths.h"
#include "engine/PolygonDrawing.h"

// The box holds the extremes truncated toward zero (saturating far off the
// frame); each edge is turned so that it runs downwards. Edges whose ends
// share one y are left as they are: no scanline ever uses them.
void PreparePolygon(ScanPolygon& polygon) {
  const int32_t n = polygon.count;
  if (n <= 0) {
    polygon.xMin = polygon.yMin = 0;
    polygon.xMax = polygon.yMax = -1;
    return;
  }
  float x0 = polygon.vertices[0].x, x1 = x0;
  float y0 = polygon.vertices[0].y, y1 = y0;
  for (int32_t i = 1; i < n; ++i) {
    const ScanVertex& v = polygon.vertices[i];
    if (v.x < x0) x0 = v.x;
    if (v.x > x1) x1 = v.x;
    if (v.y < y0) y0 = v.y;
    if (v.y > y1) y1 = v.y;
  }
  polygon.xMin = FloatToInt(x0);
  polygon.xMax = FloatToInt(x1);
  polygon.yMin = FloatToInt(y0);
  polygon.yMax = FloatToInt(y1);
  for (int32_t i = 0; i < n; ++i) {
    if (polygon.vertices[polygon.edgeFrom[i]].y > polygon.vertices[polygon.edgeTo[i]].y) {
      std::swap(polygon.edgeFrom[i], polygon.edgeTo[i]);
    }
  }
}
