// Rays and polygons kept across the tiles of a motion-blurred render.
//
// Motion blur draws every sub-frame once per tile. The ray and polygon
// elements draw through the ray and polygon sinks alone, and what they submit
// depends on the sub-frame context, never on the tile: the context differs
// between tiles only in its clip rectangle and target pixels. In the first
// tile the memo keeps, per sub-frame, each such element's rays and polygons
// as it draws them; a later tile draws the kept rays and polygons into its
// clip rectangle, in the same order, instead of running the element again.
// The CPU drawing of a ray or polygon depends only on it and the clip
// rectangle, so the pixels come out the same.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/FlareEngine.h"
#include "engine/PolygonDrawing.h"
#include "engine/RayDrawing.h"

class ElementMemo {
 public:
  // subFrames passes of `elements` list positions; budget: the most bytes of
  // rays and polygons kept. An element beyond the budget is simply run again
  // in every tile.
  ElementMemo(int32_t subFrames, int32_t elements, size_t budget);

  // Before the passes of a tile: the first records, the others replay.
  void StartTile(bool first);
  // Before the pass of sub-frame k in the current tile.
  void StartPass(int32_t k);

  // Draws the element at list position i with its renderer: replayed when the
  // first tile kept it, else rendered (and kept, in the first tile, when the
  // renderer draws only rays and polygons and the drawing goes to the CPU
  // alone).
  bool Draw(FrameContext& context, int32_t i, ElementRenderer renderer, const FlareElement& element);

  // True for the engine's renderers that draw through the ray and polygon
  // sinks and nothing else (a renderer put in their place is never kept).
  static bool DrawsThroughSinksAlone(ElementRenderer renderer);

 private:
  // A kept ray or polygon and the box outside which its CPU drawing changes
  // no pixel, in the terms of the drawing's own first test, worked out once.
  struct Kept {
    // Rays: the ends' box widened by the ray's reach. Polygons: the columns'
    // bounds widened by the fills' margin (infinite when unknown) and the
    // rows the fill may draw.
    float xLo, yLo, xHi, yHi;
    uint32_t at;  // index into rays_, or offset into polygonBytes_
    bool polygon;
    PolygonFill fill;
  };
  struct Entry {
    bool kept = false;
    bool submittedRay = false;  // the element marked the ray texture bound
    size_t from = 0, to = 0;    // its range in kept_
  };

  static bool RecordRay(FrameContext& context, const Ray& ray);
  static bool RecordPolygon(FrameContext& context, const ScanPolygon& polygon, PolygonFill fill);
  bool Record(FrameContext& context, Entry& entry, ElementRenderer renderer, const FlareElement& element);
  struct PolygonHead;
  void PolygonAt(uint32_t at, ScanPolygon& polygon) const;
  void Replay(FrameContext& context, const Entry& entry) const;
  bool Fits(size_t bytes);

  size_t budget_;
  size_t used_ = 0;
  bool first_ = true;
  bool full_ = false;        // a recording ran over the budget
  int32_t pass_ = 0;
  int32_t elements_;
  std::vector<std::vector<Entry>> entries_;  // per sub-frame, per list position
  std::vector<Kept> kept_;
  std::vector<Ray> rays_;
  std::vector<uint8_t> polygonBytes_;
  Entry* recording_ = nullptr;
};
