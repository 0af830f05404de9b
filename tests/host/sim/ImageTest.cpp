// Host images: depth conversion, the copy callback, and PNG files.
#include <gtest/gtest.h>

#include <string>
#include <png.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>

#include "host/sim/PngImage.h"
#include "InProcess.h"

namespace {

std::string TempPath(const char* name) {
  return std::string(HC_BINARY_DIR) + "/host_image_test_" + std::to_string(getpid()) + "_" + name;
}

TEST(Images, HostValuesSurviveASixteenBitPng) {
  for (uint32_t h = 0; h <= 32768; ++h) ASSERT_EQ(PngToHost16(HostToPng16(h)), h) << h;
  EXPECT_EQ(HostToPng16(32768), 65535u);
  EXPECT_EQ(PngToHost16(65535), 32768u);
  EXPECT_EQ(PngToHost16(1), 1u);  // round(0.50001)
  EXPECT_EQ(HostToPng16(40000), 65535u);
}

TEST(Images, PngFilesRoundTripAtBothDepths) {
  for (bool deep : {false, true}) {
    SimWorld image(5, 3, deep);
    for (int32_t y = 0; y < 3; ++y)
      for (int32_t x = 0; x < 5; ++x)
        for (int c = 0; c < 4; ++c)
          image.Set(x, y, c,
                    static_cast<uint32_t>((x * 7 + y * 13 + c * 61) * (deep ? 331 : 3)) %
                        (deep ? 32769u : 256u));
    std::string path = TempPath(deep ? "16.png" : "8.png");
    std::string error;
    ASSERT_TRUE(WritePngImage(path, image, &error)) << error;
    SimWorld back;
    ASSERT_TRUE(ReadPngImage(path, &back, &error)) << error;
    EXPECT_EQ(back.Deep(), deep);
    ASSERT_EQ(back.Width(), 5);
    ASSERT_EQ(back.Height(), 3);
    EXPECT_EQ(std::memcmp(back.Data(), image.Data(), static_cast<size_t>(image.RowBytes()) * 3), 0);
    std::remove(path.c_str());
  }
}

// The straightforward conversion of one host sample to the PNG row.
void ReferencePngSample(uint32_t h, bool deep, int c, size_t x, std::vector<uint8_t>* png) {
  const size_t at = x * (deep ? 8 : 4) + static_cast<size_t>((c + 3) % 4) * (deep ? 2 : 1);
  if (!deep) {
    (*png)[at] = static_cast<uint8_t>(h);
    return;
  }
  const uint32_t v = HostToPng16(h);
  (*png)[at] = static_cast<uint8_t>(v >> 8);
  (*png)[at + 1] = static_cast<uint8_t>(v);
}

// The row conversion takes pixels in vector-wide groups and the rest one by
// one: every width up to a few groups, and a row that holds every 16-bit value
// once (the clamp above 32768 and the rounding step at 16384 included),
// starting at an odd address.
TEST(Images, PngRowsMatchTheSampleBySampleConversion) {
  struct Case {
    bool deep;
    int32_t width;
    size_t offset;  // bytes before the row in its buffer
  };
  std::vector<Case> cases;
  for (bool deep : {false, true})
    for (int32_t width = 0; width <= 11; ++width) cases.push_back({deep, width, 0});
  cases.push_back({false, 16384 + 3, 1});
  cases.push_back({true, 16384, 1});
  for (const Case& k : cases) {
    SCOPED_TRACE(std::to_string(k.width) + (k.deep ? " deep" : " 8-bit"));
    const size_t bytes = static_cast<size_t>(k.width) * (k.deep ? 8 : 4);
    std::vector<uint8_t> buffer(k.offset + bytes + 1);
    uint8_t* host = buffer.data() + k.offset;
    std::vector<uint8_t> expected(bytes + 1, 0xA5), png(bytes + 1, 0xA5);
    for (size_t i = 0; i < static_cast<size_t>(k.width) * 4; ++i) {
      const uint32_t h = k.deep ? static_cast<uint32_t>(i * 40503u) & 0xffffu  // a permutation
                                : static_cast<uint32_t>(i * 167u) & 0xffu;
      if (k.deep) {
        const uint16_t v = static_cast<uint16_t>(h);
        std::memcpy(host + i * 2, &v, 2);
      } else {
        host[i] = static_cast<uint8_t>(h);
      }
      ReferencePngSample(h, k.deep, static_cast<int>(i % 4), i / 4, &expected);
    }
    HostRowToPng(host, k.width, k.deep, png.data());
    EXPECT_EQ(png, expected);  // the byte past the row untouched
  }
}

// The rows of an RGBA PNG of the given depth as stored, read with libpng
// (no object with a destructor in this frame: libpng errors jump).
bool ReadRawRgba(const std::string& path, int depth, std::vector<uint8_t>* rows) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return false;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_read_struct(&png, &info, nullptr);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_read_info(png, info);
  const png_uint_32 height = png_get_image_height(png, info);
  const size_t rowBytes = png_get_rowbytes(png, info);
  const bool fits = png_get_bit_depth(png, info) == depth &&
                    png_get_color_type(png, info) == PNG_COLOR_TYPE_RGBA &&
                    rowBytes * height == rows->size();
  for (png_uint_32 y = 0; fits && y < height; ++y) png_read_row(png, rows->data() + rowBytes * y, nullptr);
  png_destroy_read_struct(&png, &info, nullptr);
  std::fclose(f);
  return fits;
}

// The file holds the converted samples, values above 32768 written as 65535.
TEST(Images, PngFilesHoldTheConvertedSamples) {
  for (bool deep : {false, true}) {
    SCOPED_TRACE(deep ? "16 bits" : "8 bits");
    const int32_t width = 7, height = 3;
    SimWorld image(width, height, deep);
    const uint32_t values[] = {0, 1, 255, 16383, 16384, 16385, 32767, 32768, 32769, 65535};
    const size_t rowBytes = static_cast<size_t>(width) * (deep ? 8 : 4);
    std::vector<uint8_t> expected(rowBytes * height), rows(rowBytes * height);
    size_t k = 0;
    for (int32_t y = 0; y < height; ++y) {
      std::vector<uint8_t> row(rowBytes);
      for (int32_t x = 0; x < width; ++x)
        for (int c = 0; c < 4; ++c, ++k) {
          const uint32_t h = values[k % 10] & (deep ? 0xffffu : 0xffu);
          image.Set(x, y, c, h);
          ReferencePngSample(h, deep, c, static_cast<size_t>(x), &row);
        }
      std::copy(row.begin(), row.end(), expected.begin() + static_cast<std::ptrdiff_t>(rowBytes * y));
    }
    const std::string path = TempPath("samples.png");
    ASSERT_TRUE(WritePngImage(path, image, nullptr));
    ASSERT_TRUE(ReadRawRgba(path, deep ? 16 : 8, &rows));
    EXPECT_EQ(rows, expected);
    std::remove(path.c_str());
  }
}

// A PNG of one row in any of the file's own layouts, written with libpng (the
// writer keeps no object with a destructor in its frame: libpng errors jump).
struct PngLayout {
  const char* what;
  int colourType, bitDepth, width;
  std::vector<uint8_t> row;                  // the row as stored
  std::vector<png_color> palette;            // PLTE
  std::vector<uint8_t> paletteAlpha;         // tRNS of a palette
  int transparentGrey;                       // tRNS of a grey file, -1: none
  bool deep;                                 // the image read is 16-bit
  std::vector<std::vector<uint32_t>> argb;   // the pixels read, host values
};

bool WriteLayout(const std::string& path, const PngLayout& l) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    std::fclose(f);
    return false;
  }
  png_init_io(png, f);
  png_set_IHDR(png, info, static_cast<png_uint_32>(l.width), 1, l.bitDepth, l.colourType,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!l.palette.empty())
    png_set_PLTE(png, info, l.palette.data(), static_cast<int>(l.palette.size()));
  if (!l.paletteAlpha.empty())
    png_set_tRNS(png, info, l.paletteAlpha.data(), static_cast<int>(l.paletteAlpha.size()),
                 nullptr);
  png_color_16 grey{};
  grey.gray = static_cast<png_uint_16>(l.transparentGrey);
  if (l.transparentGrey >= 0) png_set_tRNS(png, info, nullptr, 0, &grey);
  png_write_info(png, info);
  png_write_row(png, l.row.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(f) == 0;
}

// Grey, palette, alpha-less and transparent-colour files all arrive as ARGB.
TEST(Images, EveryPngLayoutIsReadAsArgb) {
  const PngLayout layouts[] = {
      {"grey 8", PNG_COLOR_TYPE_GRAY, 8, 2, {0x00, 0x80}, {}, {}, -1, false,
       {{255, 0, 0, 0}, {255, 128, 128, 128}}},
      {"grey 1", PNG_COLOR_TYPE_GRAY, 1, 2, {0x40}, {}, {}, -1, false,
       {{255, 0, 0, 0}, {255, 255, 255, 255}}},
      {"palette 2 with alpha", PNG_COLOR_TYPE_PALETTE, 2, 2, {0x10}, {{10, 20, 30}, {40, 50, 60}},
       {128}, -1, false, {{128, 10, 20, 30}, {255, 40, 50, 60}}},
      {"grey and alpha 8", PNG_COLOR_TYPE_GRAY_ALPHA, 8, 1, {200, 100}, {}, {}, -1, false,
       {{100, 200, 200, 200}}},
      {"rgb 16", PNG_COLOR_TYPE_RGB, 16, 1, {0xFF, 0xFF, 0x00, 0x00, 0x80, 0x00}, {}, {}, -1, true,
       {{32768, 32768, 0, 16384}}},
      {"grey 16 with a transparent grey", PNG_COLOR_TYPE_GRAY, 16, 2, {0x03, 0xE8, 0x07, 0xD0}, {},
       {}, 1000, true, {{0, 500, 500, 500}, {32768, 1000, 1000, 1000}}},
  };
  for (const PngLayout& l : layouts) {
    std::string path = TempPath("layout.png");
    ASSERT_TRUE(WriteLayout(path, l)) << l.what;
    SimWorld image;
    std::string error;
    ASSERT_TRUE(ReadPngImage(path, &image, &error)) << l.what << ": " << error;
    std::remove(path.c_str());
    EXPECT_EQ(image.Deep(), l.deep) << l.what;
    ASSERT_EQ(image.Width(), l.width) << l.what;
    for (int32_t x = 0; x < l.width; ++x)
      for (int c = 0; c < 4; ++c)
        EXPECT_EQ(image.Get(x, 0, c), l.argb[static_cast<size_t>(x)][static_cast<size_t>(c)])
            << l.what << ", pixel " << x << ", channel " << c;
  }
}

TEST(Images, BadPngFilesAreRefused) {
  std::string path = TempPath("bad.png");
  SimWorld good(8, 8, false);
  ASSERT_TRUE(WritePngImage(path, good, nullptr));
  FILE* f = std::fopen(path.c_str(), "r+b");
  ASSERT_NE(f, nullptr);
  std::fseek(f, 0, SEEK_END);
  long size = std::ftell(f);
  std::fclose(f);
  ASSERT_EQ(truncate(path.c_str(), size / 2), 0);
  SimWorld image;
  std::string error;
  EXPECT_FALSE(ReadPngImage(path, &image, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_TRUE(image.Empty());
  f = std::fopen(path.c_str(), "wb");
  std::fputs("not an image", f);
  std::fclose(f);
  EXPECT_FALSE(ReadPngImage(path, &image, &error));
  EXPECT_NE(error.find("not a PNG"), std::string::npos);
  EXPECT_FALSE(ReadPngImage(TempPath("missing.png"), &image, &error));
  std::remove(path.c_str());
}

// A PNG of the given declared size whose only image data is one short
// compressed block: a few dozen bytes whatever the size it claims.
std::vector<uint8_t> PngDeclaring(uint32_t width, uint32_t height) {
  std::vector<uint8_t> file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  auto chunk = [&file](const char* type, const std::vector<uint8_t>& data) {
    const uint32_t n = static_cast<uint32_t>(data.size());
    for (int s = 24; s >= 0; s -= 8) file.push_back(static_cast<uint8_t>(n >> s));
    std::vector<uint8_t> body(type, type + 4);
    body.insert(body.end(), data.begin(), data.end());
    file.insert(file.end(), body.begin(), body.end());
    const uint32_t crc = static_cast<uint32_t>(crc32(0, body.data(), static_cast<uInt>(body.size())));
    for (int s = 24; s >= 0; s -= 8) file.push_back(static_cast<uint8_t>(crc >> s));
  };
  std::vector<uint8_t> header;
  for (uint32_t v : {width, height})
    for (int s = 24; s >= 0; s -= 8) header.push_back(static_cast<uint8_t>(v >> s));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA, not interlaced
  chunk("IHDR", header);
  uint8_t zeros[64] = {};
  uint8_t packed[128];
  uLongf packedSize = sizeof packed;
  compress(packed, &packedSize, zeros, sizeof zeros);
  chunk("IDAT", std::vector<uint8_t>(packed, packed + packedSize));
  chunk("IEND", {});
  return file;
}

// Images beyond the stand-in's limits are refused from their header, before
// any pixel memory is taken; within them, missing data is an ordinary error.
TEST(Images, PngsDeclaringMoreThanTheLimitsAreRefusedFromTheirHeader) {
  struct Case {
    uint32_t width, height;
    bool overLimit;
  };
  const Case cases[] = {
      {16384, 16384, true},  // more pixels in all than the limit
      {kMaxPngSide + 1, 1, true},
      {1, kMaxPngSide + 1, true},
      {8192, 4097, true},
      {kMaxPngSide, 2048, false},  // exactly the pixel limit: read, and found short
      {64, 64, false},
  };
  static_assert(uint64_t{kMaxPngSide} * 2048 == kMaxPngPixels);
  const std::string path = TempPath("declared.png");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    const std::vector<uint8_t> bytes = PngDeclaring(c.width, c.height);
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr);
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    SimWorld image;
    std::string error;
    EXPECT_FALSE(ReadPngImage(path, &image, &error));
    EXPECT_TRUE(image.Empty());
    EXPECT_EQ(error.find("larger than the host stand-in reads") != std::string::npos, c.overLimit) << error;
  }
  std::remove(path.c_str());
}

TEST(Images, DepthConversionEnds) {
  SimWorld eight(2, 1, false);
  eight.Set(0, 0, 1, 255);
  eight.Set(1, 0, 1, 128);
  SimWorld deep = ConvertDepth(eight, true);
  EXPECT_EQ(deep.Get(0, 0, 1), 32768u);
  EXPECT_EQ(deep.Get(1, 0, 1), 16448u);  // round(128 * 32768 / 255)
  EXPECT_EQ(ConvertDepth(deep, false).Get(1, 0, 1), 128u);
}

// The copy callback clips both rectangles to their images and converts depth.
TEST(Images, CopyClipsAndConverts) {
  HostSim sim;
  SimWorld src(4, 4, false), dst(3, 3, true);
  src.Fill(255, 10, 20, 30);
  src.Set(3, 3, 1, 99);
  HostErr result = -1, nullResult = -1, hugeResult = -1;
  UseBody(sim, [&](int32_t, HostInData* in, HostOutData*, HostParam**, HostWorld*) {
    HostRect srcRect{1, 1, 5, 5}, dstRect{-1, -1, 3, 3};
    result = in->utils->copy(in->effectRef, src.World(), dst.World(), &srcRect, &dstRect);
    HostWorld none{};
    nullResult = in->utils->copy(in->effectRef, &none, dst.World(), nullptr, nullptr);
    HostRect huge{INT32_MIN, 0, INT32_MAX, 3};
    hugeResult = in->utils->copy(in->effectRef, src.World(), dst.World(), &huge, nullptr);
    return 0;
  });
  sim.About();
  EXPECT_EQ(result, 0);
  EXPECT_EQ(nullResult, kHostErrInternal);
  EXPECT_EQ(hugeResult, kHostErrInternal);
  EXPECT_EQ(dst.Get(0, 0, 1), ConvertChannel(10, false, true));
  EXPECT_EQ(dst.Get(1, 1, 1), ConvertChannel(99, false, true));  // src (3,3) lands at (1,1)
  EXPECT_EQ(dst.Get(2, 2, 0), 0u);  // would come from src (4,4), outside the image
  EXPECT_EQ(dst.Get(0, 0, 0), 32768u);
}

// The copy the callback must give: each destination pixel inside both
// rectangles and images from its nearest source pixel, converted channel by
// channel, written in row order (so that a copy within one image reads the
// pixels it has already written).
void ReferenceCopy(const HostWorld& src, const HostWorld& dst, const HostRect& s,
                   const HostRect& d) {
  const bool srcDeep = (src.flags & kWorldFlagDeep) != 0, dstDeep = (dst.flags & kWorldFlagDeep) != 0;
  const int64_t sw = s.right - s.left, sh = s.bottom - s.top, dw = d.right - d.left,
                dh = d.bottom - d.top;
  for (int64_t y = d.top; y < d.bottom; ++y)
    for (int64_t x = d.left; x < d.right; ++x) {
      const int64_t sx = s.left + (x - d.left) * sw / dw, sy = s.top + (y - d.top) * sh / dh;
      if (x < 0 || y < 0 || x >= dst.width || y >= dst.height || sx < 0 || sy < 0 ||
          sx >= src.width || sy >= src.height)
        continue;
      for (int c = 0; c < 4; ++c) {
        const uint8_t* sp = src.data + sy * src.rowBytes + sx * (srcDeep ? 8 : 4);
        uint8_t* dp = dst.data + y * dst.rowBytes + x * (dstDeep ? 8 : 4);
        uint16_t w = 0;
        if (srcDeep) std::memcpy(&w, sp + c * 2, 2);
        const uint32_t v = ConvertChannel(srcDeep ? w : sp[c], srcDeep, dstDeep);
        if (dstDeep) {
          w = static_cast<uint16_t>(std::min<uint32_t>(v, 65535));
          std::memcpy(dp + c * 2, &w, 2);
        } else {
          dp[c] = static_cast<uint8_t>(std::min<uint32_t>(v, 255));
        }
      }
    }
}

struct CopyCase {
  const char* what;
  int32_t srcW, srcH;
  bool srcDeep;
  int32_t dstW, dstH;
  bool dstDeep;
  HostRect s, d;
  int32_t padding;  // bytes past each row
  bool oneImage;    // source and destination are the same image
};

// Whole images, rows repeated or skipped, runs cut by either image's edges, both conversions, scaling
// either way, padded rows, and copies within one image, each against the
// reference on the same bytes; 16-bit sources hold values above 32768 too.
TEST(Images, CopyMatchesTheNearestPixelCopy) {
  const CopyCase cases[] = {
      {"whole, 8 bits", 9, 5, false, 9, 5, false, {0, 0, 9, 5}, {0, 0, 9, 5}, 0, false},
      {"clipped, 16 bits", 13, 9, true, 17, 11, true, {-3, -2, 20, 15}, {5, -4, 28, 13}, 12, false},
      {"clipped, 8 to 16", 13, 9, false, 17, 11, true, {2, -2, 15, 7}, {-1, 3, 12, 12}, 4, false},
      {"clipped, 16 to 8", 13, 9, true, 17, 11, false, {-4, 1, 9, 12}, {6, 0, 19, 11}, 0, false},
      {"scaled up", 5, 4, false, 16, 12, false, {0, 0, 5, 4}, {-2, 1, 19, 14}, 8, false},
      {"scaled down", 23, 17, true, 9, 7, true, {0, 0, 23, 17}, {1, 1, 8, 6}, 0, false},
      {"scaled, 16 to 8", 11, 9, true, 14, 10, false, {-5, -3, 9, 8}, {-1, 0, 20, 9}, 4, false},
      {"scaled, 8 to 16", 11, 9, false, 14, 10, true, {3, 2, 14, 6}, {0, -2, 5, 11}, 0, false},
      {"rows repeated", 6, 3, true, 6, 8, true, {0, 0, 6, 3}, {0, -1, 6, 9}, 0, false},
      {"rows skipped", 6, 9, false, 6, 4, false, {0, 0, 6, 9}, {0, 0, 6, 4}, 0, false},
      {"outside", 6, 6, false, 6, 6, false, {0, 0, 6, 6}, {7, 0, 12, 6}, 0, false},
      {"within, shifted right", 12, 8, false, 12, 8, false, {0, 0, 10, 8}, {1, 0, 11, 8}, 0, true},
      {"within, scaled", 12, 8, true, 12, 8, true, {0, 0, 6, 4}, {2, 1, 12, 8}, 8, true},
  };
  for (const CopyCase& c : cases) {
    SCOPED_TRACE(c.what);
    const int32_t srcRow = c.srcW * (c.srcDeep ? 8 : 4) + c.padding;
    const int32_t dstRow = c.dstW * (c.dstDeep ? 8 : 4) + c.padding;
    const size_t srcBytes = size_t(srcRow) * size_t(c.srcH);
    std::vector<uint8_t> bytes(srcBytes + (c.oneImage ? 0 : size_t(dstRow) * size_t(c.dstH)));
    uint32_t seed = 12345;
    for (uint8_t& b : bytes) b = uint8_t((seed = seed * 1103515245u + 12345u) >> 23);
    std::vector<uint8_t> expected = bytes;
    auto worlds = [&](std::vector<uint8_t>& at) {
      HostWorld src{c.srcDeep ? kWorldFlagDeep : 0, at.data(), srcRow, c.srcW, c.srcH, {}};
      HostWorld dst{c.dstDeep ? kWorldFlagDeep : 0, at.data() + (c.oneImage ? 0 : srcBytes), dstRow,
                    c.dstW, c.dstH, {}};
      return std::pair{src, dst};
    };
    auto [refSrc, refDst] = worlds(expected);
    ReferenceCopy(refSrc, refDst, c.s, c.d);
    auto [src, dst] = worlds(bytes);
    HostSim sim;
    HostErr result = -1;
    UseBody(sim, [&](int32_t, HostInData* in, HostOutData*, HostParam**, HostWorld*) {
      result = in->utils->copy(in->effectRef, &src, &dst, &c.s, &c.d);
      return 0;
    });
    sim.About();
    EXPECT_EQ(result, kHostErrNone);
    EXPECT_TRUE(bytes == expected);
  }
}

// Converting and resampling whole images agree with the channel conversion
// and with nearest-neighbour sampling pixel by pixel.
TEST(Images, ConvertAndResampleMatchPixelByPixel) {
  for (bool deep : {false, true}) {
    SCOPED_TRACE(deep ? "16 bits" : "8 bits");
    SimWorld image(7, 5, deep);
    uint32_t seed = 99;
    for (int32_t y = 0; y < 5; ++y)
      for (int32_t x = 0; x < 7; ++x)
        for (int c = 0; c < 4; ++c)
          image.Set(x, y, c, (seed = seed * 1103515245u + 12345u) >> (deep ? 16 : 24));
    const SimWorld other = ConvertDepth(image, !deep);
    const SimWorld resized = ResampleNearest(image, 11, 3);
    for (int32_t y = 0; y < 5; ++y)
      for (int32_t x = 0; x < 7; ++x)
        for (int c = 0; c < 4; ++c)
          EXPECT_EQ(other.Get(x, y, c), ConvertChannel(image.Get(x, y, c), deep, !deep));
    for (int32_t y = 0; y < 3; ++y)
      for (int32_t x = 0; x < 11; ++x)
        for (int c = 0; c < 4; ++c)
          EXPECT_EQ(resized.Get(x, y, c), image.Get(x * 7 / 11, y * 5 / 3, c));
  }
}

// The generated images, filled a row at a time, against their definitions
// channel by channel; values beyond a depth are held to its top.
TEST(Images, MadeImagesMatchTheirDefinitions) {
  const struct { int32_t width, height; } sizes[] = {{1, 1}, {3, 2}, {37, 5}, {300, 4}, {0, 3}};
  for (bool deep : {false, true})
    for (const auto& size : sizes) {
      SCOPED_TRACE(std::to_string(size.width) + "x" + std::to_string(size.height) +
                   (deep ? " 16 bits" : " 8 bits"));
      const uint32_t top = deep ? 32768u : 255u, most = deep ? 65535u : 255u;
      const SimWorld pattern = MakePattern(size.width, size.height, deep);
      const SimWorld background = MakeBackground(size.width, size.height, deep);
      SimWorld filled(size.width, size.height, deep);
      filled.Fill(most + 1, 7, most, 70000);
      ASSERT_EQ(pattern.Empty(), size.width == 0);
      for (int32_t y = 0; y < pattern.Height() && !pattern.Empty(); ++y) {
        const uint32_t t = size.height > 1 ? uint32_t(y * 255 / (size.height - 1)) : 0;
        const uint32_t shade[4] = {top, ConvertChannel(6 + t * 22 / 255, false, deep),
                                   ConvertChannel(8 + t * 26 / 255, false, deep),
                                   ConvertChannel(16 + t * 40 / 255, false, deep)};
        const uint32_t fill[4] = {most, 7, most, most};
        for (int32_t x = 0; x < size.width; ++x)
          for (int c = 0; c < 4; ++c) {
            ASSERT_EQ(pattern.Get(x, y, c), uint32_t(x * 7 + y * 13 + c * 61) % (top + 1))
                << x << "," << y << "," << c;
            ASSERT_EQ(background.Get(x, y, c), shade[c]) << x << "," << y << "," << c;
            ASSERT_EQ(filled.Get(x, y, c), fill[c]) << x << "," << y << "," << c;
          }
      }
    }
}

}  // namespace
