#include "GuardedFrame.h"

#include <algorithm>
#include <cstring>

#include "TestScreenTable.h"

GuardedFrame::GuardedFrame(int width, int height, int bits, int bytesPerPixel)
    : GuardedFrame(width, height, bits, bytesPerPixel, 0, 0, width, height) {}

GuardedFrame::GuardedFrame(int width, int height, int bits, int bytesPerPixel, int left, int top,
                           int right, int bottom) {
  bpp_ = bytesPerPixel ? bytesPerPixel : (bits == 16 ? 8 : 4);
  ctx.width = int16_t(width);
  ctx.height = int16_t(height);
  ctx.bits = int16_t(bits);
  ctx.brightness = 1.0f;
  ctx.gainR = ctx.gainG = ctx.gainB = 1.0f;
  ctx.tintR = ctx.tintG = ctx.tintB = 1.0f;
  ctx.lightX = width * 0.5f;
  ctx.lightY = height * 0.5f;
  ctx.screenTable = TestScreenTable();
  texelRow.assign(2048 * 6, 0xEE);
  ctx.texelRow = texelRow.data();
  ctx.texelRowWidth = 2048;
  // Needs ctx.width, which is why the size is set first.
  SetScale(1.0f);
  left_ = left, top_ = top, right_ = right, bottom_ = bottom;
  Layout();
}

void GuardedFrame::SetScale(float scale) {
  ctx.scale = scale;
  // Uses the whole frame's width, not the clip's. Width 10 at scale 1 gives n = 600, a block of
  // 4800 bytes and a live depth of 590. When n is not positive the block is empty and the profile
  // pointers are null.
  const int n = int(ctx.width * scale * 60);
  profile.assign(size_t(n > 0 ? n : 0) * 8, 0xCD);
  uint8_t* base = profile.empty() ? nullptr : profile.data();
  ctx.profileLength = n - 10;
  ctx.profileR = base;
  ctx.profileG = base ? base + n : nullptr;
  ctx.profileB = base ? base + 2 * n : nullptr;
  ctx.profileScratch = base ? base + 3 * n : nullptr;
  // The 16-bit arrays lie over the same block as the 8-bit ones, so only one view holds meaningful
  // samples at a time. Steps of 2n bytes give each of the four arrays n samples, which together
  // fill the 8n bytes exactly.
  ctx.profile16R = reinterpret_cast<uint16_t*>(base);
  ctx.profile16G = base ? reinterpret_cast<uint16_t*>(base + 2 * n) : nullptr;
  ctx.profile16B = base ? reinterpret_cast<uint16_t*>(base + 4 * n) : nullptr;
  ctx.profile16Scratch = base ? reinterpret_cast<uint16_t*>(base + 6 * n) : nullptr;
}

void GuardedFrame::ClipTo(int left, int top, int right, int bottom) {
  left_ = left, top_ = top, right_ = right, bottom_ = bottom;
  Layout();
}

void GuardedFrame::Layout() {
  // A 4 x 2 clip at 4 bytes per pixel becomes 20 x 18 pixels with the guards: the stride is 88,
  // the buffer 88 * 18 + 16 = 1600 bytes, and the first clip pixel is at 8 * 88 + 8 * 4 = 736.
  const int w = right_ - left_ + 2 * kGuard, h = bottom_ - top_ + 2 * kGuard;
  stride_ = w * bpp_ + kRowPadding;
  // Discards earlier pixels and may move the buffer, so pointers taken before a ClipTo are no
  // longer valid.
  pixels.assign(size_t(stride_) * h + kTail, kCanary);
  ctx.clipLeft = int16_t(left_);
  ctx.clipTop = int16_t(top_);
  ctx.clipRight = int16_t(right_);
  ctx.clipBottom = int16_t(bottom_);
  ctx.bytesPerPixel = int16_t(bpp_);
  ctx.rowBytes = stride_;
  ctx.pixels = pixels.data() + size_t(kGuard) * stride_ + size_t(kGuard) * bpp_;
  // Must be set before Fill, which writes it into the alpha channels.
  alpha_ = Wide() ? 0x5A5Au : kAlpha;
  Fill(0);
}

size_t GuardedFrame::Offset(int x, int y, int c) const {
  // Alpha-first pixels start red after one alpha channel, the tiles start with it. Blue is thus at
  // byte 3 of a 4-byte pixel, 6 of an 8-byte one and 4 of a 6-byte one. Channel 3 maps to byte 0,
  // which in a tile is red, so callers test HasAlpha first.
  const int red = bpp_ == 4 ? 1 : bpp_ == 8 ? 2 : 0;
  const int pos = c == 3 ? 0 : red + c * (Wide() ? 2 : 1);
  return size_t(y - top_ + kGuard) * stride_ + size_t(x - left_ + kGuard) * bpp_ + pos;
}

uint32_t GuardedFrame::At(int x, int y, int c) const {
  const uint8_t* p = pixels.data() + Offset(x, y, c);
  if (!Wide()) return *p;
  uint16_t v;
  std::memcpy(&v, p, 2);
  return v;
}

void GuardedFrame::Set(int x, int y, int c, uint32_t v) {
  uint8_t* p = pixels.data() + Offset(x, y, c);
  if (!Wide()) {
    *p = uint8_t(v);
  } else {
    const uint16_t s = uint16_t(v);
    std::memcpy(p, &s, 2);
  }
}

void GuardedFrame::Fill(uint32_t level) { Fill(level, level, level, alpha_); }

void GuardedFrame::Fill(uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha) {
  // Remembered as the value GuardsIntact expects from now on.
  if (HasAlpha()) alpha_ = alpha;
  for (int y = top_; y < bottom_; ++y)
    for (int x = left_; x < right_; ++x) {
      Set(x, y, 0, red), Set(x, y, 1, green), Set(x, y, 2, blue);
      if (HasAlpha()) Set(x, y, 3, alpha);
    }
}

bool GuardedFrame::CanariesIntact() const {
  const int w = right_ - left_, h = bottom_ - top_;
  const int rows = h + 2 * kGuard;
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < stride_; ++col) {
      // Row padding needs no case of its own: its bytes divide to columns past the right guard,
      // which count as outside.
      const int px = col / bpp_;
      const bool inside = px >= kGuard && px < w + kGuard && row >= kGuard && row < h + kGuard;
      if (!inside && pixels[size_t(row) * stride_ + col] != kCanary) return false;
    }
  for (size_t i = size_t(stride_) * rows; i < pixels.size(); ++i)
    if (pixels[i] != kCanary) return false;
  return true;
}

bool GuardedFrame::GuardsIntact() const {
  if (!CanariesIntact()) return false;
  if (HasAlpha())
    for (int y = top_; y < bottom_; ++y)
      for (int x = left_; x < right_; ++x)
        if (At(x, y, 3) != alpha_) return false;
  return true;
}

// A pixel counts once, however many of its channels differ.
int GuardedFrame::Changed(uint32_t level) const {
  int n = 0;
  for (int y = top_; y < bottom_; ++y)
    for (int x = left_; x < right_; ++x)
      n += At(x, y, 0) != level || At(x, y, 1) != level || At(x, y, 2) != level;
  return n;
}

// Walks this frame's clip in frame coordinates, so the other frame's buffer must cover it too. Raw
// values are compared without scaling between depths.
bool GuardedFrame::SameAs(const GuardedFrame& o) const {
  for (int y = top_; y < bottom_; ++y)
    for (int x = left_; x < right_; ++x)
      for (int c = 0; c < 3; ++c)
        if (At(x, y, c) != o.At(x, y, c)) return false;
  return true;
}

uint64_t GuardedFrame::Sum(int channel) const {
  uint64_t s = 0;
  for (int y = top_; y < bottom_; ++y)
    for (int x = left_; x < right_; ++x) s += At(x, y, channel);
  return s;
}

std::vector<uint32_t> GuardedFrame::Snapshot() const {
  std::vector<uint32_t> out;
  const int channels = HasAlpha() ? 4 : 3;
  for (int y = top_; y < bottom_; ++y)
    for (int x = left_; x < right_; ++x)
      for (int c = 0; c < channels; ++c) out.push_back(At(x, y, c));
  return out;
}

// Neither index is checked: channel must be 0 to 2, and the profile block must not be empty.
void GuardedFrame::SetSample(int channel, int i, uint32_t v) {
  if (ctx.bits == 16) {
    uint16_t* ch[3] = {ctx.profile16R, ctx.profile16G, ctx.profile16B};
    ch[channel][i] = uint16_t(v);
  } else {
    uint8_t* ch[3] = {ctx.profileR, ctx.profileG, ctx.profileB};
    ch[channel][i] = uint8_t(v);
  }
}

uint32_t GuardedFrame::Sample(int channel, int i) const {
  if (ctx.bits == 16) {
    const uint16_t* ch[3] = {ctx.profile16R, ctx.profile16G, ctx.profile16B};
    return ch[channel][i];
  }
  const uint8_t* ch[3] = {ctx.profileR, ctx.profileG, ctx.profileB};
  return ch[channel][i];
}

// Clears the scratch part as well; until then the block holds the filler bytes from SetScale.
void GuardedFrame::ClearProfile() { std::memset(profile.data(), 0, profile.size()); }

void GuardedFrame::FillScattered(int left, int right, int live) {
  const uint32_t top = Wide() ? 65535 : 255;
  ClipTo(left, top_, right, bottom_);
  for (int i = 0; i < ctx.profileLength; ++i)
    for (int ch = 0; ch < 3; ++ch) SetSample(ch, i, ((i + 1) * (ch + 3) * 2654435761u) % (top + 1));
  ctx.profileLength = std::min(ctx.profileLength, live);
  for (int y = top_; y < bottom_; ++y)
    for (int x = left; x < right; ++x)
      for (int ch = 0; ch < 3; ++ch)
        Set(x, y, ch, uint32_t(x * 31 + y * 97 + ch * 61) * 2246822519u % (top + 1));
}
