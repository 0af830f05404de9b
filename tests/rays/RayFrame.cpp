/*
 * Builds a canary-filled buffer, zeroes and marks the bytes of the clip rectangle's pixels, and
 * points a FrameContext at the first of them. Pixel access goes through Offset, which turns frame
 * coordinates and a channel into a byte position. After drawing, GuardIntact checks the unmarked
 * bytes and Snapshot copies out the marked pixels' channels.
 */
#include "RayFrame.h"

#include <cstring>

const uint8_t* TestScreenTable() {
  static std::vector<uint8_t> table = [] {
    std::vector<uint8_t> t(65536);
    // Screen blend with integer division: a = b = 128 gives 255 - 16129 / 255 = 255 - 63 = 192.
    for (int b = 0; b < 256; ++b)
      for (int a = 0; a < 256; ++a) t[a + 256 * b] = static_cast<uint8_t>(255 - (255 - a) * (255 - b) / 255);
    return t;
  }();
  return table.data();
}

RayFrame::RayFrame(int width, int height, int bits, int bytesPerPixel)
    : RayFrame(width, height, bits, bytesPerPixel, 0, 0, width, height) {}

RayFrame::RayFrame(int width, int height, int bits, int bytesPerPixel, int left, int top,
                   int right, int bottom)
    : left_(left), top_(top), right_(right), bottom_(bottom), bits_(bits) {
  bpp_ = bytesPerPixel ? bytesPerPixel : (bits == 16 ? 8 : 4);
  const int w = right - left + 2 * kGuard, h = bottom - top + 2 * kGuard;
  rowBytes_ = w * bpp_ + 8;  // padding at each row's end, also canary
  buffer_.assign(static_cast<size_t>(rowBytes_) * h, kCanary);
  inside_.assign(buffer_.size(), 0);
  for (int y = top; y < bottom; ++y)
    for (int x = left; x < right; ++x)
      for (int i = 0; i < bpp_; ++i) {
        // Channel 0 is red, so the alpha bytes ahead of it are taken off to reach the pixel's
        // first byte.
        const size_t o = Offset(x, y, 0) - (bpp_ == 4 ? 1 : bpp_ == 8 ? 2 : 0) + i;
        buffer_[o] = 0;
        inside_[o] = 1;
      }
  context_.width = static_cast<int16_t>(width);
  context_.height = static_cast<int16_t>(height);
  context_.bits = static_cast<int16_t>(bits);
  context_.bytesPerPixel = static_cast<int16_t>(bpp_);
  context_.rowBytes = rowBytes_;
  context_.clipLeft = static_cast<int16_t>(left);
  context_.clipTop = static_cast<int16_t>(top);
  context_.clipRight = static_cast<int16_t>(right);
  context_.clipBottom = static_cast<int16_t>(bottom);
  // A raw pointer into buffer_, which therefore must not be resized from here on.
  context_.pixels = buffer_.data() + static_cast<size_t>(kGuard) * rowBytes_ + kGuard * bpp_;
  context_.screenTable = TestScreenTable();
  context_.gainR = context_.gainG = context_.gainB = 1;
  context_.brightness = 1;
  context_.tintR = context_.tintG = context_.tintB = 1;
  context_.lightX = width * 0.5f;
  context_.lightY = height * 0.5f;
  context_.scale = 1;
}

size_t RayFrame::Offset(int x, int y, int channel) const {
  const int red = bpp_ == 4 ? 1 : bpp_ == 8 ? 2 : 0;
  const int size = bits_ == 16 ? 2 : 1;
  // Blue of an 8-byte, 16-bit pixel sits at 2 + 2 * 2 = 6. Without alpha, channel 3 would land on
  // red.
  const int pos = channel == 3 ? 0 : red + channel * size;
  return static_cast<size_t>(y - top_ + kGuard) * rowBytes_ +
         static_cast<size_t>(x - left_ + kGuard) * bpp_ + pos;
}

uint32_t RayFrame::At(int x, int y, int channel) const {
  const size_t o = Offset(x, y, channel);
  if (bits_ != 16) return buffer_[o];
  uint16_t v;
  // Copied bytewise because the buffer is plain bytes, with no promise of uint16_t alignment.
  std::memcpy(&v, &buffer_[o], 2);
  return v;
}

void RayFrame::Set(int x, int y, int channel, uint32_t value) {
  const size_t o = Offset(x, y, channel);
  if (bits_ != 16) {
    buffer_[o] = static_cast<uint8_t>(value);
  } else {
    const uint16_t v = static_cast<uint16_t>(value);
    std::memcpy(&buffer_[o], &v, 2);
  }
}

void RayFrame::Fill(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
  for (int y = top_; y < bottom_; ++y)
    for (int x = left_; x < right_; ++x) {
      Set(x, y, 0, red), Set(x, y, 1, green), Set(x, y, 2, blue);
      // In an RGB tile this write would overwrite the red just set.
      if (bpp_ == 4 || bpp_ == 8) Set(x, y, 3, alpha);
    }
}

bool RayFrame::GuardIntact() const {
  // Row padding is unmarked as well, so an overrun at a row's end shows up here.
  for (size_t i = 0; i < buffer_.size(); ++i)
    if (!inside_[i] && buffer_[i] != kCanary) return false;
  return true;
}

std::vector<uint32_t> RayFrame::Snapshot() const {
  std::vector<uint32_t> out;
  const int channels = (bpp_ == 4 || bpp_ == 8) ? 4 : 3;
  for (int y = top_; y < bottom_; ++y)
    for (int x = left_; x < right_; ++x)
      for (int c = 0; c < channels; ++c) out.push_back(At(x, y, c));
  return out;
}
