// A frame context over a small pixel buffer: the clip rectangle's pixels with
// a guard band of canary bytes around them (and canary padding at each row's
// end and after the last row), a sentinel in every alpha byte, an exact-size
// profile block and a texel row.
#pragma once

#include <cstdint>
#include <vector>

#include "records/BridgeTypes.h"

class GuardedFrame {
 public:
  static constexpr int kGuard = 8;           // pixels of canary on every side
  static constexpr int kRowPadding = 8;      // canary bytes at each row's end
  static constexpr int kTail = 16;           // canary bytes after the last row
  static constexpr uint8_t kCanary = 0xA5;
  static constexpr uint8_t kAlpha = 0x5A;    // every byte of an untouched alpha

  // A width x height frame at `bits` (8 or 16). bytesPerPixel 4/8 are
  // alpha-first images, 3/6 the motion-blur tiles; 0 picks 4 or 8 from bits.
  // The clip rectangle is the whole frame unless narrowed.
  GuardedFrame(int width, int height, int bits, int bytesPerPixel = 0);
  // Clipped to [left, right) x [top, bottom); the buffer covers only that rectangle.
  GuardedFrame(int width, int height, int bits, int bytesPerPixel, int left, int top, int right,
               int bottom);
  GuardedFrame(const GuardedFrame&) = delete;
  GuardedFrame& operator=(const GuardedFrame&) = delete;

  // Narrows the drawn part to [left, right) x [top, bottom); the pixels are cleared.
  void ClipTo(int left, int top, int right, int bottom);
  // Sets the context's scale and sizes the profile block for it (8n bytes,
  // n = width x scale x 60, with a live depth of n - 10).
  void SetScale(float scale);

  FrameContext ctx{};
  std::vector<uint8_t> pixels;   // the clip rectangle plus guard bands
  std::vector<uint8_t> profile;  // the profile block, exactly
  std::vector<uint8_t> texelRow;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Right() const { return right_; }
  int Bottom() const { return bottom_; }

  // Channel c of frame pixel (x, y) inside the clip: 0 red, 1 green, 2 blue,
  // 3 alpha (alpha-first pixels only).
  uint32_t At(int x, int y, int c) const;
  void Set(int x, int y, int c, uint32_t v);
  // Every colour channel of every clip pixel to level; alpha keeps its value.
  void Fill(uint32_t level);
  // Every clip pixel to the given channels; alpha becomes the expected alpha.
  void Fill(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);
  // True when no canary byte changed.
  bool CanariesIntact() const;
  // True when no canary byte changed and every alpha holds its expected value.
  bool GuardsIntact() const;
  // Pixels of the clip rectangle with any colour channel other than level.
  int Changed(uint32_t level) const;
  bool SameAs(const GuardedFrame& other) const;  // same colour channels inside the clip
  uint64_t Sum(int channel) const;
  std::vector<uint32_t> Snapshot() const;  // every channel of the clip rectangle, row by row

  // Uneven contents for comparing two ways of drawing: the clip narrowed to
  // columns [left, right) of every row, its pixels and the profile samples set
  // to scattered levels, and the profile cut to `live` samples.
  void FillScattered(int left, int right, int live);

  // Profile samples of the live depth.
  void SetSample(int channel, int i, uint32_t v);
  uint32_t Sample(int channel, int i) const;
  void ClearProfile();

 private:
  void Layout();
  bool HasAlpha() const { return bpp_ == 4 || bpp_ == 8; }
  bool Wide() const { return bpp_ >= 6; }
  size_t Offset(int x, int y, int c) const;
  int bpp_ = 4;
  int left_ = 0, top_ = 0, right_ = 0, bottom_ = 0;
  int stride_ = 0;
  uint32_t alpha_ = 0;  // the value every alpha channel should hold
};
