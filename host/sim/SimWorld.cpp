// Images in host layout owned by the simulator, and their conversions.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "SimInternal.h"
#include "host/sim/HostSim.h"

namespace {

// Sizes pass through here before any byte count is computed, because a negative product cast to
// size_t would become a huge allocation.
int32_t NonNegative(int32_t v) { return v < 0 ? 0 : v; }

}  // namespace

// Rows are packed, so a deep image 3 wide and 2 high has 24 bytes per row and 48 in all, every one
// zero. Rebind comes last because it needs both the final size and the final buffer.
SimWorld::SimWorld(int32_t width, int32_t height, bool deep) {
  width = NonNegative(width);
  height = NonNegative(height);
  world_.flags = deep ? kWorldFlagDeep : 0;
  world_.width = width;
  world_.height = height;
  world_.rowBytes = width * (deep ? 8 : 4);
  world_.extentHint = HostRect{0, 0, width, height};
  pixels_.assign(static_cast<size_t>(world_.rowBytes) * static_cast<size_t>(height), 0);
  Rebind();
}

SimWorld::SimWorld(const SimWorld& other) : pixels_(other.pixels_), world_(other.world_) {
  // The copied record still points at the other image's buffer; this moves the pointer to the
  // copy's own pixels.
  Rebind();
}

SimWorld::SimWorld(SimWorld&& other) noexcept
    : pixels_(std::move(other.pixels_)), world_(other.world_) {
  // The source must not keep a size or pointer for pixels it gave away, so it ends as a default,
  // empty image.
  other.world_ = HostWorld{};
  other.pixels_.clear();
  Rebind();
}

SimWorld& SimWorld::operator=(const SimWorld& other) {
  if (this != &other) {
    pixels_ = other.pixels_;
    world_ = other.world_;
    Rebind();
  }
  return *this;
}

SimWorld& SimWorld::operator=(SimWorld&& other) noexcept {
  // Without this test a self-move would wipe the record and clear the pixels it is meant to keep.
  if (this != &other) {
    pixels_ = std::move(other.pixels_);
    world_ = other.world_;
    other.world_ = HostWorld{};
    other.pixels_.clear();
    Rebind();
  }
  return *this;
}

// An image of zero width or height has no pixels and a null pointer, like "no layer".
void SimWorld::Rebind() {
  // A 0 x 5 image keeps its stated height but gets a null pointer, and Empty() looks at that
  // pointer alone. Call this after every change to the buffer or to the record's size.
  bool made = world_.width > 0 && world_.height > 0;
  world_.data = made ? pixels_.data() : nullptr;
}

uint32_t SimWorld::Get(int32_t x, int32_t y, int c) const {
  // A position or channel out of range reads as 0, which a caller can't tell from a stored 0.
  if (Empty() || x < 0 || y < 0 || x >= Width() || y >= Height() || c < 0 || c > 3) return 0;
  const uint8_t* p = world_.data + static_cast<size_t>(y) * static_cast<size_t>(world_.rowBytes);
  if (Deep()) {
    uint16_t v;
    // Deep channels sit in a byte buffer in native byte order; memcpy reads them without aliasing
    // or alignment trouble.
    std::memcpy(&v, p + static_cast<size_t>(x) * 8 + static_cast<size_t>(c) * 2, 2);
    return v;
  }
  return p[static_cast<size_t>(x) * 4 + static_cast<size_t>(c)];
}

void SimWorld::Set(int32_t x, int32_t y, int c, uint32_t v) {
  if (Empty() || x < 0 || y < 0 || x >= Width() || y >= Height() || c < 0 || c > 3) return;
  uint8_t* p = world_.data + static_cast<size_t>(y) * static_cast<size_t>(world_.rowBytes);
  if (Deep()) {
    // The limit is the storage type's, not full scale: a deep 40000 is kept although white is
    // 32768, while 300 in an 8-bit image becomes 255.
    uint16_t w = static_cast<uint16_t>(std::min<uint32_t>(v, 65535));
    std::memcpy(p + static_cast<size_t>(x) * 8 + static_cast<size_t>(c) * 2, &w, 2);
  } else {
    p[static_cast<size_t>(x) * 4 + static_cast<size_t>(c)] =
        static_cast<uint8_t>(std::min<uint32_t>(v, 255));
  }
}

namespace {

// One pixel of channel values held to the depth's range, as Set stores them.
std::array<uint8_t, 8> PixelBytes(bool deep, uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  // At 8 bits only the first four bytes carry the pixel, so callers pass the pixel size along with
  // the array.
  std::array<uint8_t, 8> bytes{};
  const uint32_t v[4] = {a, r, g, b};
  for (size_t c = 0; c < 4; ++c) {
    if (deep) {
      const auto w = static_cast<uint16_t>(std::min<uint32_t>(v[c], 65535));
      std::memcpy(bytes.data() + 2 * c, &w, 2);
    } else {
      bytes[c] = static_cast<uint8_t>(std::min<uint32_t>(v[c], 255));
    }
  }
  return bytes;
}

// Row y of the image, every pixel the given bytes.
void FillRow(uint8_t* row, int32_t width, const std::array<uint8_t, 8>& pixel, size_t pixelBytes) {
  if (width <= 0) return;
  std::memcpy(row, pixel.data(), pixelBytes);
  // Doubling copies: the filled part is copied onto the rest.
  size_t done = pixelBytes;
  const size_t total = static_cast<size_t>(width) * pixelBytes;
  // For 5 pixels of 4 bytes the filled part grows 4, 8, 16, then 20. The minimum stops the last
  // copy at the row's end, and since n never exceeds done, source and target don't overlap.
  while (done < total) {
    const size_t n = std::min(done, total - done);
    std::memcpy(row + done, row, n);
    done += n;
  }
}

}  // namespace

void SimWorld::Fill(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  if (Empty()) return;
  const auto pixel = PixelBytes(Deep(), a, r, g, b);
  for (int32_t y = 0; y < Height(); ++y)
    FillRow(world_.data + static_cast<size_t>(y) * static_cast<size_t>(world_.rowBytes), Width(),
            pixel, Deep() ? 8 : 4);
}

void SimWorld::Reset(int32_t width, int32_t height, bool deep, uint8_t fill) {
  width = NonNegative(width);
  height = NonNegative(height);
  const int32_t rowBytes = width * (deep ? 8 : 4);
  const size_t bytes = static_cast<size_t>(rowBytes) * static_cast<size_t>(height);
  // The test compares byte counts, not shapes: 4 x 2 at 8 bits and 2 x 2 deep both take 32 bytes,
  // so the buffer is reused between them. A buffer without bytes always takes the rebuild path.
  if (pixels_.size() != bytes || pixels_.empty()) {
    *this = SimWorld(width, height, deep);
    // The new image is already zeroed, so only another fill value needs writing.
    if (fill != 0 && !pixels_.empty()) std::memset(pixels_.data(), fill, bytes);
    return;
  }
  // World() gives out a writable record, so every field is reset rather than just the size. This
  // also nulls the data pointer, which Rebind restores below.
  world_ = HostWorld{};
  world_.flags = deep ? kWorldFlagDeep : 0;
  world_.width = width;
  world_.height = height;
  world_.rowBytes = rowBytes;
  world_.extentHint = HostRect{0, 0, width, height};
  std::memset(pixels_.data(), fill, bytes);
  Rebind();
}

uint32_t ConvertChannel(uint32_t v, bool fromDeep, bool toDeep) {
  if (fromDeep == toDeep) return v;
  // Adding 127 before dividing rounds to nearest: 128 gives 4194431 / 255 = 16448, and 255 gives
  // exactly 32768.
  if (toDeep) return (v * 32768u + 127u) / 255u;
  // Values above full scale become 255 instead of wrapping when narrowed. Half scale, 16384,
  // rounds up to 128, and an 8-bit value taken to deep and back returns unchanged.
  uint32_t clamped = std::min<uint32_t>(v, 32768u);
  return (clamped * 255u + 16384u) / 32768u;
}

namespace {

// Every channel value converted to the other depth, as ConvertChannel gives it.
const std::array<uint16_t, 256>& EightToDeep() {
  // Built on the first call and then shared; initialization of a local static is thread-safe.
  static const std::array<uint16_t, 256> table = [] {
    std::array<uint16_t, 256> t{};
    for (uint32_t v = 0; v < 256; ++v)
      t[v] = static_cast<uint16_t>(std::min<uint32_t>(ConvertChannel(v, false, true), 65535));
    return t;
  }();
  return table;
}

const std::array<uint8_t, 65536>& DeepToEight() {
  // One entry for each 16-bit value, so a channel can index the table without a range check.
  // Entries from 32768 up are all 255.
  static const std::array<uint8_t, 65536> table = [] {
    std::array<uint8_t, 65536> t{};
    for (uint32_t v = 0; v < 65536; ++v)
      t[v] = static_cast<uint8_t>(std::min<uint32_t>(ConvertChannel(v, true, false), 255));
    return t;
  }();
  return table;
}

// With null columns, pixel i comes from source pixel i; otherwise from columns[i], which is not
// range-checked. Source and target must not overlap. Fixing both depths at compile time keeps the
// depth choice out of the pixel loops.
template <bool kSrcDeep, bool kDstDeep>
void ConvertPixelsAs(const uint8_t* src, const int32_t* columns, uint8_t* dst, size_t count) {
  constexpr size_t kSrcPixel = kSrcDeep ? 8 : 4, kDstPixel = kDstDeep ? 8 : 4;
  if constexpr (kSrcDeep == kDstDeep) {
    if (!columns) {
      std::memcpy(dst, src, count * kSrcPixel);
      return;
    }
    for (size_t i = 0; i < count; ++i)
      std::memcpy(dst + i * kDstPixel, src + static_cast<size_t>(columns[i]) * kSrcPixel, kSrcPixel);
  } else if constexpr (kSrcDeep) {
    const uint8_t* table = DeepToEight().data();
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* sp = src + (columns ? static_cast<size_t>(columns[i]) : i) * kSrcPixel;
      uint16_t w[4];
      std::memcpy(w, sp, sizeof w);
      for (int c = 0; c < 4; ++c) dst[i * kDstPixel + static_cast<size_t>(c)] = table[w[c]];
    }
  } else {
    const uint16_t* table = EightToDeep().data();
    for (size_t i = 0; i < count; ++i) {
      const uint8_t* sp = src + (columns ? static_cast<size_t>(columns[i]) : i) * kSrcPixel;
      const uint16_t w[4] = {table[sp[0]], table[sp[1]], table[sp[2]], table[sp[3]]};
      std::memcpy(dst + i * kDstPixel, w, sizeof w);
    }
  }
}

}  // namespace

void ConvertPixels(const uint8_t* src, bool srcDeep, const int32_t* columns, uint8_t* dst,
                   bool dstDeep, size_t count) {
  if (srcDeep)
    dstDeep ? ConvertPixelsAs<true, true>(src, columns, dst, count)
            : ConvertPixelsAs<true, false>(src, columns, dst, count);
  else
    dstDeep ? ConvertPixelsAs<false, true>(src, columns, dst, count)
            : ConvertPixelsAs<false, false>(src, columns, dst, count);
}

SimWorld ConvertDepth(const SimWorld& image, bool deep) {
  // An empty image comes back with its own depth, even when the other was asked for.
  if (image.Empty() || image.Deep() == deep) return image;
  SimWorld out(image.Width(), image.Height(), deep);
  for (int32_t y = 0; y < image.Height(); ++y)
    ConvertPixels(image.Data() + static_cast<size_t>(y) * static_cast<size_t>(image.RowBytes()),
                  image.Deep(), nullptr,
                  out.Data() + static_cast<size_t>(y) * static_cast<size_t>(out.RowBytes()), deep,
                  static_cast<size_t>(image.Width()));
  return out;
}

SimWorld ResampleNearest(const SimWorld& image, int32_t width, int32_t height) {
  // An empty source is returned at its own size, not the requested one.
  if (image.Empty()) return image;
  if (width == image.Width() && height == image.Height()) return image;
  SimWorld out(width, height, image.Deep());
  // Leaving here also keeps the divisions below from dividing by zero.
  if (out.Empty()) return out;
  std::vector<int32_t> columns(static_cast<size_t>(out.Width()));
  // Source column is x * source width / target width, rounded down: 4 columns to 2 picks 0 and 2,
  // and 2 to 4 picks 0, 0, 1, 1. As x stays below the target width, the result stays inside the
  // source; the 64-bit product can't overflow.
  for (int32_t x = 0; x < out.Width(); ++x)
    columns[static_cast<size_t>(x)] =
        static_cast<int32_t>(static_cast<int64_t>(x) * image.Width() / out.Width());
  for (int32_t y = 0; y < out.Height(); ++y) {
    int32_t sy = static_cast<int32_t>(static_cast<int64_t>(y) * image.Height() / out.Height());
    ConvertPixels(image.Data() + static_cast<size_t>(sy) * static_cast<size_t>(image.RowBytes()),
                  image.Deep(), columns.data(),
                  out.Data() + static_cast<size_t>(y) * static_cast<size_t>(out.RowBytes()),
                  image.Deep(), columns.size());
  }
  return out;
}

SimWorld MakePattern(int32_t width, int32_t height, bool deep) {
  SimWorld out(width, height, deep);
  if (out.Empty()) return out;
  const uint32_t top = deep ? 32768u : 255u;
  for (int32_t y = 0; y < out.Height(); ++y) {
    uint8_t* row = out.Data() + static_cast<size_t>(y) * static_cast<size_t>(out.RowBytes());
    // Channel c of pixel x is x 7 + y 13 + c 61 modulo top + 1, kept as a
    // running remainder along the row.
    uint32_t v[4];
    for (uint32_t c = 0; c < 4; ++c)
      v[c] = static_cast<uint32_t>(y * 13 + static_cast<int32_t>(c) * 61) % (top + 1);
    for (int32_t x = 0; x < out.Width(); ++x) {
      for (size_t c = 0; c < 4; ++c) {
        if (deep) {
          const auto w = static_cast<uint16_t>(v[c]);
          std::memcpy(row + static_cast<size_t>(x) * 8 + 2 * c, &w, 2);
        } else {
          row[static_cast<size_t>(x) * 4 + c] = static_cast<uint8_t>(v[c]);
        }
        v[c] += 7;
        // One subtraction is enough because the step of 7 is smaller than the range: at 8 bits,
        // 250 + 7 = 257 wraps to 1.
        if (v[c] > top) v[c] -= top + 1;
      }
    }
  }
  return out;
}

SimWorld MakeBackground(int32_t width, int32_t height, bool deep) {
  SimWorld out(width, height, deep);
  for (int32_t y = 0; y < out.Height(); ++y) {
    // From a blue-black at the top to a dark slate at the bottom.
    uint32_t t = out.Height() > 1 ? static_cast<uint32_t>(y * 255 / (out.Height() - 1)) : 0;
    // Shades are worked out on the 8-bit scale and converted afterwards, so both depths show the
    // same gradient: 6, 8, 16 in the top row and 28, 34, 56 in the bottom one. A single-row image
    // uses the top shade.
    uint32_t r = 6 + t * 22 / 255, g = 8 + t * 26 / 255, b = 16 + t * 40 / 255;
    // With zero width and a positive height the loop still runs, but there is no row to write to.
    if (out.Empty()) continue;
    FillRow(out.Data() + static_cast<size_t>(y) * static_cast<size_t>(out.RowBytes()), out.Width(),
            PixelBytes(deep, deep ? 32768u : 255u, ConvertChannel(r, false, deep),
                       ConvertChannel(g, false, deep), ConvertChannel(b, false, deep)),
            deep ? 8 : 4);
  }
  return out;
}
