// A capture of the polygons the shapes hand on to the polygon entry.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/PolygonDrawing.h"
#include "records/BridgeTypes.h"

// The polygons handed to the polygon entry, in order; FailAt(k) makes the
// k-th submission from now return false. Without draw, nothing is filled.
struct CapturedPolygon {
  PolygonFill fill;
  std::vector<ScanVertex> vertices;
  std::vector<int16_t> edgeFrom, edgeTo;
};
struct PolygonCapture {
  explicit PolygonCapture(bool draw = false);
  ~PolygonCapture();
  static std::vector<CapturedPolygon>& Polygons();
  static void FailAt(int k);
  static int Count(PolygonFill fill);
  PolygonSink previous;
};
