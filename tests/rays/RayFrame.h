// A small CPU frame for ray tests: alpha-first pixels (or the RGB pixels of a
// motion-blur tile) inside a guard band of canary bytes, with a frame context
// whose pixels point at the clip rectangle's first pixel.
#pragma once

#include <cstdint>
#include <vector>

#include "glbridge/BridgeTypes.h"

const uint8_t* TestScreenTable();

class RayFrame {
 public:
  static constexpr int kGuard = 8;           // pixels of canary on every side
  static constexpr uint8_t kCanary = 0xA5;

  // A width x height frame at `bits` (8 or 16); bytesPerPixel 0 means alpha
  // first (4 or 8). The clip rectangle is the whole frame unless set.
  RayFrame(int width, int height, int bits, int bytesPerPixel = 0);
  // Clip to [left, right) x [top, bottom); the buffer then covers only that rectangle.
  RayFrame(int width, int height, int bits, int bytesPerPixel, int left, int top, int right,
           int bottom);

  FrameContext& Context() { return context_; }
  // Channel 0..2 = red, green, blue; 3 = alpha (alpha-first pixels only). Frame coordinates.
  uint32_t At(int x, int y, int channel) const;
  void Set(int x, int y, int channel, uint32_t value);
  void Fill(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);
  // True when no byte outside the clip rectangle's pixels has changed.
  bool GuardIntact() const;
  int Left() const { return left_; }
  int Top() const { return top_; }
  int Right() const { return right_; }
  int Bottom() const { return bottom_; }
  std::vector<uint32_t> Snapshot() const;  // every channel of the clip rectangle, row by row

 private:
  size_t Offset(int x, int y, int channel) const;
  int left_, top_, right_, bottom_;
  int bpp_, bits_, rowBytes_;
  std::vector<uint8_t> buffer_;
  std::vector<uint8_t> inside_;  // 1 where a byte belongs to a clip pixel
  FrameContext context_{};
};
