// Channel order, count and depth conversions of the upload and the read-back.
#include "PixelConversions.h"

#include <GL/glext.h>

#include <cstring>

#include "BridgeState.h"
#include "HalfTables.h"

namespace brg {

TransferFlags CurrentTransferFlags() {
  return {Flag(BRG_GL_ALPHA),    Flag(BRG_HOST_ALPHA), Flag(BRG_HOST_ARGB),
          Flag(BRG_PACKED_8888), Flag(BRG_16BIT),      Flag(BRG_SHADERS),
          Flag(BRG_UPLOAD_BGR),  Flag(BRG_READ_BGR),   Flag(BRG_READ_REVERSED)};
}

namespace {

// One channel value of either depth, read and written without alignment needs.
struct Channel16 {
  static uint16_t Get(const uint8_t* p, size_t i) {
    uint16_t v;
    std::memcpy(&v, p + 2 * i, 2);
    return v;
  }
  static void Put(uint8_t* p, size_t i, uint16_t v) { std::memcpy(p + 2 * i, &v, 2); }
};

// Writes `count` pixels of dstChannels channels, each taken from the source
// channel index in `order` (an index of 4 means "full": 255 or half 1.0);
// 16-bit values go to half floats (kToHalf) or back to host values.
template <bool kDeep, bool kToHalf>
void MovePixels(const uint8_t* src, size_t srcChannels, uint8_t* dst, size_t dstChannels, const int* order,
                size_t count) {
  for (size_t p = 0; p < count; ++p) {
    if constexpr (kDeep) {
      uint16_t in[5];
      for (size_t c = 0; c < srcChannels; ++c) {
        const uint16_t v = Channel16::Get(src, p * srcChannels + c);
        in[c] = kToHalf ? HostToHalf(v) : HalfToHost(v);
      }
      in[4] = kToHalf ? kHalfOne : 32768;
      for (size_t c = 0; c < dstChannels; ++c) Channel16::Put(dst, p * dstChannels + c, in[order[c]]);
    } else {
      uint8_t in[5];
      for (size_t c = 0; c < srcChannels; ++c) in[c] = src[p * srcChannels + c];
      in[4] = 255;
      for (size_t c = 0; c < dstChannels; ++c) dst[p * dstChannels + c] = in[order[c]];
    }
  }
}

template <bool kToHalf>
void Move(bool deep, const uint8_t* src, size_t srcChannels, uint8_t* dst, size_t dstChannels,
          const int* order, size_t count) {
  if (deep) {
    MovePixels<true, kToHalf>(src, srcChannels, dst, dstChannels, order, count);
  } else {
    MovePixels<false, kToHalf>(src, srcChannels, dst, dstChannels, order, count);
  }
}

}  // namespace

UploadPlan PlanUpload(const TransferFlags& f) {
  const size_t depth = f.deep ? 2 : 1;
  UploadPlan plan{};
  plan.format = f.glAlpha ? (f.uploadBgr ? GL_BGRA : GL_RGBA) : (f.uploadBgr ? GL_BGR : GL_RGB);
  plan.type = f.deep ? GL_HALF_FLOAT_ARB : GL_UNSIGNED_BYTE;
  plan.hostPixelBytes = (f.hostAlpha ? 4 : 3) * depth;
  plan.glPixelBytes = (f.glAlpha ? 4 : 3) * depth;
  const bool packed = f.glAlpha && !f.deep && f.hostAlpha && f.hostArgb && f.packed8888;
  const bool shader = f.hostAlpha && f.hostArgb && f.shaders && !packed;
  if (packed) {
    plan.format = GL_BGRA;
    plan.type = GL_UNSIGNED_INT_8_8_8_8;
    plan.source = UploadSource::kHost;
  } else if (f.glAlpha && f.hostAlpha && f.hostArgb && shader) {
    plan.source = f.deep ? UploadSource::kHalfStaging : UploadSource::kHost;
  } else if (f.glAlpha && f.hostAlpha && !f.hostArgb) {
    plan.source = f.deep ? UploadSource::kHalfStaging : UploadSource::kHost;
  } else if (!f.glAlpha && !f.hostAlpha) {
    plan.source = f.deep ? UploadSource::kHalfStaging : UploadSource::kHost;
  } else {
    plan.source = UploadSource::kConverted;
  }
  return plan;
}

void ConvertForUpload(const TransferFlags& f, const UploadPlan& plan, const uint8_t* host, uint8_t* out,
                      size_t count) {
  if (plan.source == UploadSource::kHost) return;
  const size_t hostChannels = f.hostAlpha ? 4 : 3;
  const size_t glChannels = f.glAlpha ? 4 : 3;
  if (plan.source == UploadSource::kHalfStaging) {
    Host16ToHalfCopy(reinterpret_cast<const uint16_t*>(host), reinterpret_cast<uint16_t*>(out),
                     count * hostChannels);
    return;
  }
  const bool bgr = f.uploadBgr;
  // Source channel index for each GL channel; 4 = full alpha.
  int order[4];
  if (f.hostAlpha && f.hostArgb) {  // host (A, R, G, B)
    const int rgb[3] = {bgr ? 3 : 1, 2, bgr ? 1 : 3};
    order[0] = rgb[0], order[1] = rgb[1], order[2] = rgb[2], order[3] = 0;
  } else {  // host order equals GL order: c0, c1, c2 (and c3)
    order[0] = bgr ? 2 : 0, order[1] = 1, order[2] = bgr ? 0 : 2;
    order[3] = f.hostAlpha ? 3 : 4;
  }
  if (f.glAlpha && !f.hostAlpha) order[3] = 4;
  Move<true>(f.deep, host, hostChannels, out, glChannels, order, count);
}

ReadPlan PlanReadBack(const TransferFlags& f) {
  ReadPlan plan{};
  const size_t depth = f.deep ? 2 : 1;
  plan.format = f.glAlpha ? (f.readBgr ? GL_BGRA : GL_RGBA) : (f.readBgr ? GL_BGR : GL_RGB);
  plan.type = f.deep ? GL_HALF_FLOAT_ARB : GL_UNSIGNED_BYTE;
  plan.readPixelBytes = (f.glAlpha ? 4 : 3) * depth;
  plan.hostPixelBytes = (f.hostAlpha ? 4 : 3) * depth;
  const bool direct = f.glAlpha && !f.deep && f.hostAlpha && f.hostArgb && f.packed8888;
  if (direct) {
    plan.format = GL_BGRA;
    plan.type = GL_UNSIGNED_INT_8_8_8_8;
    plan.readCase = ReadCase::kDirect;
  } else if (f.hostAlpha && f.hostArgb && f.shaders) {
    plan.readCase = ReadCase::kShaderPass;
  } else if (f.glAlpha && !f.hostAlpha) {
    plan.readCase = ReadCase::kToThree;
  } else if (f.hostAlpha && f.hostArgb) {
    plan.readCase = ReadCase::kArgb;
  } else if (f.hostAlpha) {
    plan.readCase = ReadCase::kFour;
  } else {
    plan.readCase = ReadCase::kThree;
  }
  return plan;
}

void ConvertReadRows(const TransferFlags& f, const ReadPlan& plan, const uint8_t* read, uint8_t* host,
                     size_t width, size_t height, size_t rowLength) {
  const bool rev = f.readReversed;
  int order[4] = {0, 1, 2, 3};
  size_t readChannels = 4, hostChannels = 4;
  bool identity = false;
  switch (plan.readCase) {
    case ReadCase::kDirect:
      return;
    case ReadCase::kShaderPass:
      identity = true;
      break;
    case ReadCase::kToThree:
      hostChannels = 3;
      if (rev) order[0] = 2, order[2] = 0;
      break;
    case ReadCase::kArgb:
      if (rev) {
        order[0] = 3, order[1] = 2, order[2] = 1, order[3] = 0;
      } else {
        order[0] = 3, order[1] = 0, order[2] = 1, order[3] = 2;
      }
      break;
    case ReadCase::kFour:
      if (rev) order[0] = 2, order[2] = 0;
      identity = !rev;
      break;
    case ReadCase::kThree:
      readChannels = hostChannels = 3;
      if (rev) order[0] = 2, order[2] = 0;
      identity = !rev;
      break;
  }
  // Only four read channels into three host channels go through a separate
  // buffer; the other cases read into the host buffer, where 8-bit pixels
  // already in host order stay as they are.
  if (identity && !f.deep) return;
  for (size_t y = 0; y < height; ++y) {
    const uint8_t* src = read + y * rowLength * plan.readPixelBytes;
    uint8_t* dst = host + y * rowLength * plan.hostPixelBytes;
    if (identity && src == dst && readChannels == hostChannels) {
      // Same layout, only the depth changes: convert values in place.
      HalfToHost16InPlace(reinterpret_cast<uint16_t*>(dst), width * readChannels);
      continue;
    }
    Move<false>(f.deep, src, readChannels, dst, hostChannels, order, width);
  }
}

}  // namespace brg
