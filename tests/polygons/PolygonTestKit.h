// Fixtures of the polygon tests: a frame over a pixel buffer with guard
// bands, the drawing-path switches, allocation hooks with failure injection,
// a recording GL and a capture of the polygons the shapes hand on.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GlLayer.h"
#include "engine/PolygonDrawing.h"
#include "glbridge/BridgeTypes.h"

// 255 - (255 - a)(255 - b) div 255 at a * 256 + b.
const uint8_t* TestScreenTable();

// A width x height frame drawn through a clip rectangle (the whole frame
// unless narrowed), with canary bytes around the rectangle's pixels and a
// sentinel in every alpha byte. bytesPerPixel 4/8 are alpha-first images,
// 3/6 the motion-blur tiles; 0 picks 4 or 8 from bits.
struct TestFrame {
  static constexpr int kGuard = 6;
  static constexpr uint8_t kCanary = 0xA5;
  static constexpr uint8_t kAlpha = 0x5A;

  TestFrame(int width, int height, int bits, int bytesPerPixel = 0);
  void ClipTo(int left, int top, int right, int bottom);
  void Fill(uint32_t level);  // every channel of every pixel

  FrameContext ctx{};
  // Channel c (0 red, 1 green, 2 blue) of frame pixel (x, y) inside the clip.
  uint32_t At(int x, int y, int c) const;
  bool GuardsIntact() const;
  // Pixels of the clip rectangle with any channel other than level.
  int Changed(uint32_t level) const;
  bool SameAs(const TestFrame& other) const;  // same channels inside the clip

 private:
  void Layout();
  std::vector<uint8_t> buffer_;
  int bpp_ = 4;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  int stride_ = 0;
};

void UseCpuPath();
void UseGpuPath(bool pbuffer = true);
void UseBothPaths();

// Zeroing malloc hooks in the engine; FailAt(k) makes the k-th allocation
// from now (0 the next) return null.
struct AllocHooks {
  AllocHooks();
  ~AllocHooks();
  static void FailAt(int k);
  static int Live();   // blocks not given back
  static int Calls();  // allocations asked for
};

struct GlCall {
  std::string name;
  std::vector<double> args;
};
// Records every GL call; FailCheck(k) makes the k-th error check from now
// report an error.
struct RecordingGl {
  RecordingGl();
  ~RecordingGl();
  static std::vector<GlCall>& Calls();
  static void FailCheck(int k);
  static int Checks();
  const GlApi* previous;
};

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
