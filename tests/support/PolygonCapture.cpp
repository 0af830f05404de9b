#include "PolygonCapture.h"

#include <utility>

namespace {
std::vector<CapturedPolygon> gPolygons;
int gSubmitted = 0;
int gFailSubmit = -1;
bool gDraw = false;

bool Capture(FrameContext& context, const ScanPolygon& p, PolygonFill fill) {
  CapturedPolygon c{fill, {}, {}, {}};
  c.vertices.assign(p.vertices, p.vertices + p.count);
  c.edgeFrom.assign(p.edgeFrom, p.edgeFrom + p.count);
  c.edgeTo.assign(p.edgeTo, p.edgeTo + p.count);
  gPolygons.push_back(std::move(c));
  if (gSubmitted++ == gFailSubmit) return false;
  if (!gDraw) return true;
  return FillPolygon(context, p, fill);
}
}  // namespace

PolygonCapture::PolygonCapture(bool draw) {
  gPolygons.clear();
  gSubmitted = 0;
  gFailSubmit = -1;
  gDraw = draw;
  previous = SetPolygonSink(Capture);
}
PolygonCapture::~PolygonCapture() { SetPolygonSink(previous); }
std::vector<CapturedPolygon>& PolygonCapture::Polygons() { return gPolygons; }
void PolygonCapture::FailAt(int k) { gFailSubmit = gSubmitted + k; }
int PolygonCapture::Count(PolygonFill fill) {
  int n = 0;
  for (const CapturedPolygon& p : gPolygons) n += p.fill == fill;
  return n;
}
