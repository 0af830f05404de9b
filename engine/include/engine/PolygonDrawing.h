// Convex polygons: the scan record the polygon elements fill in, its
// preparation, the scanline span finders, the flat and the shaded (Gouraud)
// fill, and the two composite shapes drawn from them (the rounded polygon with
// a soft rim and the star caustic's spindle).
//
// FillPolygon draws on the GPU (one GL_POLYGON, FillPolygonGl) when the
// bridge's GPU flag is on and scan-converts into the frame context's pixels
// (FillPolygonCpu: FillPolygonFlatCpu or FillPolygonGouraudCpu) when its CPU
// flag is on. The shapes hand every polygon through the polygon entry
// (SubmitPolygon), which is FillPolygon unless a test has put a capture in
// place.
#pragma once

#include <cstddef>
#include <cstdint>

#include "records/FlareModel.h"
#include "records/BridgeTypes.h"

constexpr int kMaxPolygonVertices = 72;

struct ScanVertex {
  float x, y;  // frame pixels, y downwards
  uint8_t r, g, b, a;  // a is carried and interpolated, never drawn
};
static_assert(sizeof(ScanVertex) == 12);
static_assert(offsetof(ScanVertex, r) == 8);

// Built on the caller's stack. After PreparePolygon every edge runs from its
// upper vertex to its lower one and the box holds the truncated extremes.
struct ScanPolygon {
  int16_t count;  // vertices and edges in use, at most kMaxPolygonVertices
  ScanVertex vertices[kMaxPolygonVertices];
  int16_t edgeFrom[kMaxPolygonVertices];
  int16_t edgeTo[kMaxPolygonVertices];
  int32_t xMin, xMax, yMin, yMax;  // 32-bit: spikes reach far beyond the frame
};
static_assert(offsetof(ScanPolygon, vertices) == 4);
static_assert(offsetof(ScanPolygon, edgeFrom) == 4 + 12 * kMaxPolygonVertices);
static_assert(offsetof(ScanPolygon, xMin) == 4 + 16 * kMaxPolygonVertices);
static_assert(sizeof(ScanPolygon) == 20 + 16 * kMaxPolygonVertices);

// Bounding box and top-down edge orientation; call after writing the vertices.
void PreparePolygon(ScanPolygon& polygon);

// Where a scanline crosses a prepared polygon, and (shaded fill only) the
// interpolated colours (r, g, b, a) at both ends.
struct ScanSpan {
  float left, right;
  uint8_t leftColour[4], rightColour[4];
};
// The span of a prepared polygon on the line y: false when the line misses it.
// The flat one sets only the ends.
bool ScanlineSpanFlat(const ScanPolygon& polygon, float y, ScanSpan& span);
bool ScanlineSpanGouraud(const ScanPolygon& polygon, float y, ScanSpan& span);

// How a polygon is filled: in the colour of vertex 0, or with the vertex
// colours interpolated (Gouraud).
enum class PolygonFill : uint8_t { kFlat, kShaded };

// Fills a prepared polygon on the GPU path and/or the CPU path, whichever is
// on; false only when a GL step failed.
bool FillPolygon(FrameContext& context, const ScanPolygon& polygon, PolygonFill fill);
// The GPU half: one GL_POLYGON into the current GL buffer, untextured.
bool FillPolygonGl(const FrameContext& context, const ScanPolygon& polygon, PolygonFill fill);
// The CPU half: screen-combines into the context's pixels inside its clip
// rectangle, through the flat or the shaded scan fill.
void FillPolygonCpu(FrameContext& context, const ScanPolygon& polygon, PolygonFill fill);
void FillPolygonFlatCpu(FrameContext& context, const ScanPolygon& polygon);
void FillPolygonGouraudCpu(FrameContext& context, const ScanPolygon& polygon);
// The value a float sum acc reaches after count additions of step, bit for
// bit as the additions one by one would give it, in a few operations per
// binade: the shaded 16-bit fill passes its clipped columns with it.
float AdvanceSum(float acc, float step, int64_t count);

// ---- the polygon entry ----
using PolygonSink = bool (*)(FrameContext& context, const ScanPolygon& polygon, PolygonFill fill);
// Puts a sink in place of FillPolygon (null restores it); returns the previous one.
PolygonSink SetPolygonSink(PolygonSink sink);
// Hands a prepared polygon to the sink in place, by default FillPolygon.
bool SubmitPolygon(FrameContext& context, const ScanPolygon& polygon, PolygonFill fill);

// Corner sides a rounded polygon or a star caustic outline may have; other
// values (only damaged data holds them) draw nothing.
constexpr int16_t kMinPolygonSides = 3;
constexpr int16_t kMaxPolygonSides = 35;

// How a rounded polygon's corners are split: arc steps per corner and outline
// points (the last repeating the first), within kMaxPolygonVertices.
struct RoundedOutline {
  int32_t arcs;
  int32_t points;
};
// For sides in kMinPolygonSides..kMaxPolygonSides and a rim width of at least 2.
RoundedOutline RoundedPolygonOutline(int16_t sides, float rimWidth);

// A regular outline around a centre, as the polygon shapes take it.
struct PolygonShape {
  float centreX, centreY;  // frame pixels, y downwards
  float radius;
  float rotation;  // degrees
  int16_t sides;   // kMinPolygonSides..kMaxPolygonSides, else nothing is drawn
  ElementColour colour;
  bool anamorphic;  // doubles every horizontal offset
};

// A regular polygon with circular corners, filled flat in the shape's colour,
// inside a rim rimPercent of the radius wide that fades to black. True without
// drawing when it lies outside the frame or sides is out of range; false when
// memory or a GL step failed.
bool DrawRoundedPolygon(FrameContext& context, const PolygonShape& shape, float rimPercent);

// A spindle of shape.sides outline samples around the centre, its tip turned
// by the rotation: a flat core and a rim fading to black.
bool DrawStarCaustic(FrameContext& context, const PolygonShape& shape);

// A colour channel computed as a float, as a byte: truncated, capped at 255,
// and 0 for negative or undefined values.
inline uint8_t ChannelByte(float v) {
  if (v >= 255.0f) return 255;
  if (v > 0.0f) return static_cast<uint8_t>(v);
  return 0;
}
