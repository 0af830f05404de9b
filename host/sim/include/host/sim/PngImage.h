// PNG files as host images. A 16-bit sample v becomes the host value
// round(v * 32768 / 65535), and a host value h is written as
// round(h * 65535 / 32768), so host values survive a write and a read.
// Grey, palette and alpha-less files are read as ARGB with full alpha.
#pragma once

#include <string>

#include "host/sim/HostSim.h"

// The largest image read: pixels a side, and pixels in all (8192 x 4096, or an
// 8K UHD frame). A larger file is refused from its header, before any pixel
// memory is taken.
constexpr uint32_t kMaxPngSide = 16384;
constexpr uint64_t kMaxPngPixels = uint64_t{1} << 25;

// Reads a PNG: 16-bit files become 16-bit images, all others 8-bit ones.
// False with a message in *error for a missing, damaged or oversized file.
// The rows are decoded straight into the image, so a file costs the memory of
// its image and no more.
bool ReadPngImage(const std::string& path, SimWorld* image, std::string* error);
// Writes an image as an RGBA PNG of its depth (8 or 16 bits). The file is
// made for speed: every row takes the Sub filter and zlib's run-length
// strategy, which take a third to a tenth of the time of libpng's defaults
// on rendered frames, for files up to a fifth larger.
bool WritePngImage(const std::string& path, const SimWorld& image, std::string* error);

// One row of `width` host pixels (ARGB, 8-bit or 16-bit native samples) as a
// PNG RGBA row: 8-bit samples as they are, 16-bit ones through HostToPng16,
// most significant byte first. `png` holds width * 4 (or 8) bytes.
void HostRowToPng(const uint8_t* host, int32_t width, bool deep, uint8_t* png);

// The sample conversions between 16-bit PNG and host values.
inline uint32_t PngToHost16(uint32_t v) { return (v * 32768u + 32767u) / 65535u; }
inline uint32_t HostToPng16(uint32_t h) {
  uint32_t c = h > 32768u ? 32768u : h;
  return (c * 65535u + 16384u) / 32768u;
}
