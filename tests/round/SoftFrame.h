// Test fixtures of the round-element drawing: a frame context over a small
// pixel buffer with guard bands, an exact-size profile block, a recording GL
// and switches of the bridge's drawing path.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/GlLayer.h"
#include "glbridge/BridgeTypes.h"

// The 8-bit screen table: 255 - (255 - a)(255 - b) div 255 at a * 256 + b.
const uint8_t* TestScreenTable();

// A frame of width x height pixels drawn through a clip rectangle, with a
// guard band of canary bytes around the rectangle's pixels. bytesPerPixel 4/8
// are alpha-first images, 3/6 the CPU's motion-blur tiles.
struct SoftFrame {
  static constexpr int kGuard = 8;
  static constexpr uint8_t kCanary = 0xA5;
  static constexpr uint8_t kAlpha = 0x5A;

  SoftFrame(int width, int height, int bits, float scale = 1.0f, int bytesPerPixel = 0);
  // Narrows the drawn part to a tile [left, right) x [top, bottom).
  void ClipTo(int left, int top, int right, int bottom);

  FrameContext ctx{};
  std::vector<uint8_t> pixels;  // the clip rectangle plus guard bands
  std::vector<uint8_t> profile;  // 8n bytes, exactly
  std::vector<uint8_t> texelRow;
  int stride = 0;

  // Channel c (0 red, 1 green, 2 blue) of frame pixel (x, y) inside the clip.
  uint32_t At(int x, int y, int c) const;
  void Set(int x, int y, int c, uint32_t v);
  // Profile samples of the live depth.
  void SetSample(int channel, int i, uint32_t v);
  uint32_t Sample(int channel, int i) const;
  void ClearProfile();
  // True when no guard byte and no alpha byte changed.
  bool GuardsIntact() const;
  int PixelsChanged(uint32_t background) const;
  uint64_t Sum(int channel) const;

 private:
  void Layout();
  int bpp_ = 4;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
};

// Which of the bridge's drawing paths is on for the test.
void UseCpuPath();
void UseGpuPath(bool pbuffer = true);

// Allocation hooks of the engine with failure injection.
struct AllocHooks {
  AllocHooks();  // installs zeroing malloc hooks
  ~AllocHooks();
  static void FailAfter(int successes);  // -1: never fail
  static int Live();                     // blocks not given back
};

// A GL that records every call and can fail the n-th error check.
struct GlCall {
  std::string name;
  std::vector<double> args;
};
struct RecordingGl {
  RecordingGl();
  ~RecordingGl();
  static std::vector<GlCall>& Calls();
  // GetError calls n .. n + count - 1 from now (0 = the next one) report
  // GL_INVALID_OPERATION.
  static void FailGetErrorAt(int n, int count = 1000000);
  static std::vector<uint8_t>& LastUpload();
  static int Count(const std::string& name);
  const GlApi* previous;
};
