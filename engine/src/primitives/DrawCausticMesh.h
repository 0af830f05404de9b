// The two halves of DrawCausticMesh and the mapping they share: the mesh's
// warp and shade curves, tabulated once per call, and the column and row parts
// of the turn, so that each point costs a few look-ups.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/Maths.h"
#include "engine/ProfileUpload.h"
#include "engine/RoundDrawing.h"
#include "records/BridgeTypes.h"

constexpr int32_t kCurveLo = -495, kCurveHi = 499, kCurveCount = kCurveHi - kCurveLo + 1;
constexpr int32_t kMaxGridColumns = 80;  // the grid step keeps a row at 72 points or fewer

// Work memory of one call: curve tables and the column and row parts of the
// mapping, sized to the offsets the call visits.
struct CausticWork {
  float* w1;
  float* w2;
  float* w3;
  float* colU;  // sx cs X per column offset from c0
  float* colV;  // sx sn X
  float* rowU;  // sn Y per row offset from r0
  float* rowV;  // cs Y
  uint16_t* shade;
  int32_t ix, iy;  // the centre pixel
  int32_t c0, c1;  // column offsets c0 .. c1 - 1 from ix drawn
  int32_t r0, r1;  // row offsets r0 .. r1 - 1 from iy drawn
  int32_t step;    // offsets between the GPU grid's points
};

struct CausticPoint {
  int32_t sample;  // profile sample, at most 512
  int32_t ku;      // curve index of the shade
};

inline int32_t CurveIndex(float x) {
  return std::clamp(FloatToIntInFloatRange(x), kCurveLo, kCurveHi) - kCurveLo;
}

// The warped offset of a grid point or pixel in quarter samples, before its
// distance is taken, and the curve index of its shade.
inline void CausticOffset(const CausticWork& w, int32_t ox, int32_t oy, int32_t& a, int32_t& b,
                          int32_t& ku) {
  const float u = w.colU[ox - w.c0] + w.rowU[oy - w.r0];
  const float v = w.rowV[oy - w.r0] - w.colV[ox - w.c0];
  const int32_t kv = CurveIndex(250.0f * v);
  const float v1 = v - w.w1[kv];
  ku = CurveIndex(250.0f * u);
  const float v2 = v1 * w.w3[ku];
  const float u2 = u + w.w2[ku];
  a = FloatToIntInFloatRange(255.0f * u2);
  b = FloatToIntInFloatRange(255.0f * v2);
}

inline CausticPoint MapCaustic(const CausticWork& w, int32_t ox, int32_t oy) {
  int32_t a, b, ku;
  CausticOffset(w, ox, oy, a, b, ku);
  return {std::min(FastHypot32(a, b), 512), ku};
}

// The grid of textured quads whose vertices carry the warped sample as texture
// coordinate and the shade times the gains as colour. False when a GL step
// failed.
bool DrawCausticMeshGl(FrameContext& context, const CausticWork& work, const ElementRow& row);
// The warped profile screened into the frame's pixels, pixel by pixel.
void DrawCausticMeshCpu(const FrameContext& context, const CausticWork& work);
