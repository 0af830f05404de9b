// The CPU conversions of the upload and the read-back, row by row of their
// tables, on small buffers.
#include <gtest/gtest.h>

#include <vector>

#include "HalfTables.h"
#include "PixelConversions.h"

namespace {

using brg::TransferFlags;

// glAlpha, hostAlpha, hostArgb, packed, deep, shaders, uploadBgr, readBgr, reversed
TransferFlags Flags(bool glAlpha, bool hostAlpha, bool hostArgb, bool deep, bool bgr, bool rev,
                    bool shaders = false, bool packed = false) {
  // The parameter order differs from the field order: packed is the last argument but the fourth
  // field. The single bgr argument fills both the upload and the read-back flag, so a row cannot
  // set them apart.
  return {glAlpha, hostAlpha, hostArgb, packed, deep, shaders, bgr, bgr, rev};
}

// One row of the upload table: the flags, the buffer GL is expected to read from, and one pixel
// before and after. The pixels are written as channel values, and their bytes are built in the
// loop according to the deep flag.
struct UploadCase {
  const char* name;
  TransferFlags flags;
  brg::UploadSource source;
  std::vector<int> host;  // one pixel, channel values
  std::vector<int> gl;    // what GL receives (255 / 0x3C00 = full alpha)
};

// PlanUpload picks the source from the flags. With kHost GL reads the host pixels as they are, in
// the kHalfStaging rows the channels become halves in unchanged order, and in the kConverted rows
// channels are moved, added or dropped. Row "argb to rgba 16" does both: alpha 32768, red 16384,
// green 0, blue 1 become 0x3800, 0, 0x0200, 0x3C00.
TEST(UploadConversion, EachRowOfTheTable) {
  const int H1 = 0x3C00;
  const UploadCase cases[] = {
      {"packed 8", Flags(1, 1, 1, 0, 1, 1, 1, 1), brg::UploadSource::kHost, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"shader 8", Flags(1, 1, 1, 0, 0, 0, 1), brg::UploadSource::kHost, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"shader 16", Flags(1, 1, 1, 1, 0, 0, 1), brg::UploadSource::kHalfStaging, {0, 16384, 32768, 1},
       {0, 0x3800, H1, 0x0200}},
      {"argb to rgba", Flags(1, 1, 1, 0, 0, 0), brg::UploadSource::kConverted, {10, 20, 30, 40},
       {20, 30, 40, 10}},
      {"argb to bgra", Flags(1, 1, 1, 0, 1, 0), brg::UploadSource::kConverted, {10, 20, 30, 40},
       {40, 30, 20, 10}},
      {"argb to rgba 16", Flags(1, 1, 1, 1, 0, 0), brg::UploadSource::kConverted, {32768, 16384, 0, 1},
       {0x3800, 0, 0x0200, H1}},
      {"four in host order 8", Flags(1, 1, 0, 0, 1, 0), brg::UploadSource::kHost, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"four in host order 16", Flags(1, 1, 0, 1, 1, 0), brg::UploadSource::kHalfStaging,
       {16384, 0, 32768, 1}, {0x3800, 0, H1, 0x0200}},
      {"three gain alpha", Flags(1, 0, 0, 0, 0, 0), brg::UploadSource::kConverted, {1, 2, 3}, {1, 2, 3, 255}},
      {"three gain alpha bgr", Flags(1, 0, 0, 0, 1, 0), brg::UploadSource::kConverted, {1, 2, 3},
       {3, 2, 1, 255}},
      {"three gain alpha 16", Flags(1, 0, 0, 1, 1, 0), brg::UploadSource::kConverted, {16384, 0, 32768},
       {H1, 0, 0x3800, H1}},
      {"argb drop alpha", Flags(0, 1, 1, 0, 0, 0), brg::UploadSource::kConverted, {10, 20, 30, 40},
       {20, 30, 40}},
      {"argb drop alpha bgr", Flags(0, 1, 1, 0, 1, 0), brg::UploadSource::kConverted, {10, 20, 30, 40},
       {40, 30, 20}},
      {"four drop fourth bgr", Flags(0, 1, 0, 0, 1, 0), brg::UploadSource::kConverted, {1, 2, 3, 4}, {3, 2, 1}},
      {"four drop fourth 16", Flags(0, 1, 0, 1, 0, 0), brg::UploadSource::kConverted, {16384, 0, 32768, 1},
       {0x3800, 0, H1}},
      {"three as they are", Flags(0, 0, 0, 0, 1, 0), brg::UploadSource::kHost, {1, 2, 3}, {1, 2, 3}},
      {"three 16", Flags(0, 0, 0, 1, 1, 0), brg::UploadSource::kHalfStaging, {16384, 0, 32768},
       {0x3800, 0, H1}},
  };
  for (const UploadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const brg::UploadPlan plan = brg::PlanUpload(c.flags);
    ASSERT_EQ(plan.source, c.source);
    // Nothing is converted for this source, so the row itself must list the same values on both
    // sides, and ConvertForUpload is not called.
    if (plan.source == brg::UploadSource::kHost) {
      ASSERT_EQ(c.host, c.gl);
      continue;
    }
    // The size follows the GL side, not the host side: "three gain alpha 16" takes 6 host bytes
    // and gives 4 channels of 2 bytes, so 8.
    ASSERT_EQ(plan.glPixelBytes, c.gl.size() * (c.flags.deep ? 2 : 1));
    // The 0xEE fill makes a byte that the conversion leaves unwritten show up as a wrong channel.
    std::vector<uint8_t> host, out(plan.glPixelBytes, 0xEE);
    for (int v : c.host) {
      if (c.flags.deep) {
        // Low byte first, as a little-endian machine stores a uint16_t; the comparison below joins
        // the bytes in the same order.
        host.push_back(static_cast<uint8_t>(v & 0xFF));
        host.push_back(static_cast<uint8_t>(v >> 8));
      } else {
        host.push_back(static_cast<uint8_t>(v));
      }
    }
    brg::ConvertForUpload(c.flags, plan, host.data(), out.data(), 1);
    for (size_t i = 0; i < c.gl.size(); ++i) {
      const int got = c.flags.deep ? out[2 * i] | (out[2 * i + 1] << 8) : out[i];
      EXPECT_EQ(got, c.gl[i]) << "channel " << i;
    }
  }
}

TEST(UploadConversion, PlansFormatsForThePluginConfigurations) {
  const brg::UploadPlan eight = brg::PlanUpload(Flags(1, 1, 1, 0, 1, 1, 1, 1));
  // This format and type put blue in the top byte of a 32-bit word and alpha in the lowest. In
  // little-endian memory that reads A, R, G, B, which is the host order, so the pixels need no
  // reordering.
  EXPECT_EQ(eight.format, static_cast<GLenum>(GL_BGRA));
  EXPECT_EQ(eight.type, static_cast<GLenum>(GL_UNSIGNED_INT_8_8_8_8));
  const brg::UploadPlan deep = brg::PlanUpload(Flags(1, 1, 1, 1, 0, 0, 1, 0));
  // The format says RGBA although the host pixels are ARGB: as row "shader 16" above shows, the
  // channels go up in host order and just change to halves.
  EXPECT_EQ(deep.format, static_cast<GLenum>(GL_RGBA));
  EXPECT_EQ(deep.type, static_cast<GLenum>(GL_HALF_FLOAT_ARB));
}

// This struct shares its name with the enum in brg, so the enum has to be written with its
// namespace throughout.
struct ReadCase {
  const char* name;
  TransferFlags flags;
  brg::ReadCase readCase;
  std::vector<int> read;  // one pixel as GL returns it
  std::vector<int> host;  // what the host gets
};

// PlanReadBack names the case and ConvertReadRows carries it out. Row "bgra to argb 16" reads blue
// 0, green 0x3800, red 0x3C00, alpha 0x3BFF and gives the host 32752, 32768, 16384, 0. Row "three
// as read 16" also covers the clamping: -1.0 becomes 0 and 2.0 becomes 32768.
TEST(ReadBackConversion, EachRowOfTheTable) {
  const int H1 = 0x3C00, Hh = 0x3800;
  const ReadCase cases[] = {
      {"direct", Flags(1, 1, 1, 0, 1, 1, 1, 1), brg::ReadCase::kDirect, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"shader pass 8", Flags(1, 1, 1, 0, 0, 0, 1), brg::ReadCase::kShaderPass, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"shader pass 16", Flags(1, 1, 1, 1, 0, 0, 1), brg::ReadCase::kShaderPass, {H1, Hh, 0, 0x3BFF},
       {32768, 16384, 0, 32752}},
      {"four to three", Flags(1, 0, 0, 0, 0, 0), brg::ReadCase::kToThree, {1, 2, 3, 4}, {1, 2, 3}},
      {"four to three rev", Flags(1, 0, 0, 0, 0, 1), brg::ReadCase::kToThree, {1, 2, 3, 4}, {3, 2, 1}},
      {"four to three rev 16", Flags(1, 0, 0, 1, 0, 1), brg::ReadCase::kToThree, {H1, 0, Hh, 7}, {16384, 0, 32768}},
      {"rgba to argb", Flags(1, 1, 1, 0, 0, 0), brg::ReadCase::kArgb, {10, 20, 30, 40}, {40, 10, 20, 30}},
      {"bgra to argb", Flags(1, 1, 1, 0, 1, 1), brg::ReadCase::kArgb, {30, 20, 10, 40}, {40, 10, 20, 30}},
      {"bgra to argb 16", Flags(1, 1, 1, 1, 1, 1), brg::ReadCase::kArgb, {0, Hh, H1, 0x3BFF},
       {32752, 32768, 16384, 0}},
      {"four rev", Flags(1, 1, 0, 0, 0, 1), brg::ReadCase::kFour, {1, 2, 3, 4}, {3, 2, 1, 4}},
      {"four as read", Flags(1, 1, 0, 0, 0, 0), brg::ReadCase::kFour, {1, 2, 3, 4}, {1, 2, 3, 4}},
      {"four as read 16", Flags(1, 1, 0, 1, 0, 0), brg::ReadCase::kFour, {H1, Hh, 0, 0x3E00},
       {32768, 16384, 0, 32768}},
      {"three rev", Flags(0, 0, 0, 0, 0, 1), brg::ReadCase::kThree, {1, 2, 3}, {3, 2, 1}},
      {"three rev 16", Flags(0, 0, 0, 1, 0, 1), brg::ReadCase::kThree, {H1, Hh, 0}, {0, 16384, 32768}},
      {"three as read 16", Flags(0, 0, 0, 1, 0, 0), brg::ReadCase::kThree, {0xBC00, Hh, 0x4000},
       {0, 16384, 32768}},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.name);
    const brg::ReadPlan plan = brg::PlanReadBack(c.flags);
    ASSERT_EQ(plan.readCase, c.readCase);
    const size_t depth = c.flags.deep ? 2 : 1;
    // The two pixel sizes differ in the kToThree rows, where GL returns four channels and the host
    // takes three, for example 8 bytes against 6 at 16 bits.
    ASSERT_EQ(plan.readPixelBytes, c.read.size() * depth);
    ASSERT_EQ(plan.hostPixelBytes, c.host.size() * depth);
    std::vector<uint8_t> read;
    for (int v : c.read) {
      read.push_back(static_cast<uint8_t>(v & 0xFF));
      if (c.flags.deep) read.push_back(static_cast<uint8_t>(v >> 8));
    }
    // In the cases other than kToThree a pixel keeps its size, so they are run with one buffer as
    // both source and target. The conversion must therefore read a whole pixel before it writes
    // over it. kToThree gets a separate target, filled with 0xEE to expose unwritten bytes.
    const bool inPlace = c.readCase != brg::ReadCase::kToThree;
    std::vector<uint8_t> host = inPlace ? read : std::vector<uint8_t>(plan.hostPixelBytes, 0xEE);
    brg::ConvertReadRows(c.flags, plan, inPlace ? host.data() : read.data(), host.data(), 1, 1, 1);
    for (size_t i = 0; i < c.host.size(); ++i) {
      const int got = c.flags.deep ? host[2 * i] | (host[2 * i + 1] << 8) : host[i];
      EXPECT_EQ(got, c.host[i]) << "channel " << i;
    }
  }
}

TEST(ReadBackConversion, ConvertsRowPixelsAndLeavesPaddingAlone) {
  // Width 2, height 2, row length 3: pixels 0, 1, 3, 4 are read, 2 is padding.
  const TransferFlags rgbaToArgb = Flags(1, 1, 1, 0, 0, 0);
  const brg::ReadPlan plan = brg::PlanReadBack(rgbaToArgb);
  std::vector<uint8_t> buffer;
  // Pixel p holds p, 10 + p, 20 + p, 30 + p, so a value tells both its pixel and its channel. Five
  // pixels are enough, one full row of 3 and the 2 used pixels of the last row; the buffer ends
  // there, without padding for the last row.
  for (int p = 0; p < 5; ++p) buffer.insert(buffer.end(), {uint8_t(p), uint8_t(10 + p), uint8_t(20 + p), uint8_t(30 + p)});
  brg::ConvertReadRows(rgbaToArgb, plan, buffer.data(), buffer.data(), 2, 2, 3);
  for (int p : {0, 1, 3, 4}) {
    // The fourth channel read, alpha, moves to the front and the other three shift back by one.
    EXPECT_EQ(buffer[4 * p], 30 + p) << p;
    EXPECT_EQ(buffer[4 * p + 1], p) << p;
  }
  EXPECT_EQ(buffer[8], 2);  // padding untouched
  EXPECT_EQ(buffer[11], 32);

  // The 16-bit pass keeps host values in the padding instead of reading them as halves.
  const TransferFlags deepShader = Flags(1, 1, 1, 1, 0, 0, 1);
  std::vector<uint16_t> deep(5 * 4, 0x3800);
  // 12345 is 0x3039, which read as a half would be 1081 * 2^-13 and turn into 4324, so a pass that
  // ran over the padding would be noticed.
  for (int c = 0; c < 4; ++c) deep[2 * 4 + c] = 12345;
  brg::ConvertReadRows(deepShader, brg::PlanReadBack(deepShader), reinterpret_cast<uint8_t*>(deep.data()),
                       reinterpret_cast<uint8_t*>(deep.data()), 2, 2, 3);
  for (int p : {0, 1, 3, 4}) EXPECT_EQ(deep[4 * p], 16384) << p;
  EXPECT_EQ(deep[8], 12345);
}

}  // namespace
