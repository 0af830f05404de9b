// Profile rows on the GPU path: half-float conversion, the max texel scan,
// the row contents, the cache protocol and GL failures, over a recording GL.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "BridgeSeams.h"
#include "TestSupport.h"
#include "engine/ProfileUpload.h"
#include "glbridge/glbridge.h"

namespace {

float HalfToFloat(uint16_t h) {
  const int e = (h >> 10) & 31, f = h & 1023;
  const float v = e == 0 ? std::ldexp(float(f), -24) : std::ldexp(float(f | 1024), e - 25);
  return (h & 0x8000) ? -v : v;
}

TEST(FloatToHalf, KnownValues) {
  struct Case {
    float x;
    uint16_t half;
  };
  const float k = 1.0f / 65535.0f;
  const Case cases[] = {
      {0 * k, 0x0000},      {1 * k, 0x0100},      {256 * k, 0x1C00},
      {32768 * k, 0x3800},  {65534 * k, 0x3BFF},  {65535 * k, 0x3C00},
      {-1.0f, 0xBC00},      {65504.0f, 0x7BFF},   {65536.0f, 0x7C00},
      {INFINITY, 0x7C00},   {-INFINITY, 0xFC00},  {NAN, 0x7C01},
      {std::ldexp(1.0f, -24), 0x0001},            {std::ldexp(1.0f, -25), 0x0000},
      {1e-40f, 0x0000},     {-0.0f, 0x8000},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToHalf(c.x), c.half) << c.x;
}

TEST(FloatToHalf, EverySixteenBitSampleTruncatesMonotonically) {
  uint16_t previous = 0;
  for (uint32_t s = 0; s <= 65535; ++s) {
    const float x = static_cast<float>(s) * (1.0f / 65535.0f);
    const uint16_t h = FloatToHalf(x);
    ASSERT_GE(h, previous) << s;
    ASSERT_LE(HalfToFloat(h), x) << s;
    // Truncation loses less than one step of the half's mantissa.
    ASSERT_GT(HalfToFloat(static_cast<uint16_t>(h + 1)), x) << s;
    previous = h;
  }
}

// GPU path with a context that is "there", the real caches, a recording GL.
class UploadRow : public ::testing::Test {
 protected:
  void SetUp() override {
    UseGpuPath();
    SetFakeGlContext(true);
    brgInitETexCache();
  }
  void TearDown() override { SetFakeGlContext(false); }
  RecordingGl gl;
};

TEST_F(UploadRow, MaxTexelRowAndCoordinates) {
  struct Case {
    bool elementAtlas;
    int lastLit;  // -1: all black
    int entry;
    int m;
    float u, v;
  };
  const Case cases[] = {
      {true, -1, 0, 6, 6.0f / 2048, 1.0f / 64},
      {true, 1000, 5, 1004, 1004.0f / 2048, 11.0f / 64},
      {false, 3000, 0, 1023, 1023.0f / 1024, 1.0f / 256},
      {true, 5000, 31, 2047, 2047.0f / 2048, 63.0f / 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lastLit);
    GuardedFrame f(100, 10, 8);  // 5990 samples
    f.ClearProfile();
    for (int i = 0; i <= c.lastLit; ++i) f.SetSample(i % 3, i, 1 + i % 200);
    RecordingGl::Calls().clear();
    ProfileTexels t;
    ASSERT_TRUE(UploadProfileRow(f.ctx, {false, c.entry, c.elementAtlas}, t));
    EXPECT_EQ(t.maxTexel, c.m);
    EXPECT_FLOAT_EQ(t.u, c.u);
    EXPECT_FLOAT_EQ(t.v, c.v);
    EXPECT_EQ(brgGetMaxIndexOfETex(c.entry), c.m);

    const int rowWidth = c.elementAtlas ? 2048 : 1024;
    const auto& calls = RecordingGl::Calls();
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].name, "BindTexture");
    EXPECT_EQ(calls[0].args[1], c.elementAtlas ? 102 : 101);
    EXPECT_EQ(calls[1].args, (std::vector<double>{GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR}));
    EXPECT_EQ(calls[2].args, (std::vector<double>{GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR}));
    EXPECT_EQ(calls[3].args, (std::vector<double>{GL_TEXTURE_2D, 0, 0, double(c.entry),
                                                  double(rowWidth), 1, GL_RGB, GL_UNSIGNED_BYTE}));
    // Texel j holds sample 2j up to the rim; the rest of the row is black.
    const auto& row = RecordingGl::LastUpload();
    ASSERT_EQ(row.size(), size_t(rowWidth) * 3);
    for (int j = 0; j < rowWidth; ++j)
      for (int ch = 0; ch < 3; ++ch) {
        const uint32_t want = j <= c.m ? f.Sample(ch, 2 * j) : 0;
        ASSERT_EQ(row[3 * j + ch], want) << j;
      }
  }
}

TEST_F(UploadRow, SixteenBitRowIsHalfFloats) {
  GuardedFrame f(100, 10, 16);
  f.ClearProfile();
  const uint16_t samples[] = {0, 1, 256, 32768, 65534, 65535};
  const uint16_t halves[] = {0x0000, 0x0100, 0x1C00, 0x3800, 0x3BFF, 0x3C00};
  for (int j = 0; j < 6; ++j) f.SetSample(1, 2 * j, samples[j]);
  ProfileTexels t;
  ASSERT_TRUE(UploadProfileRow(f.ctx, {false, 0, true}, t));
  EXPECT_EQ(RecordingGl::Calls().back().args[7], kGlHalfFloat);
  std::vector<uint16_t> row(2048 * 3);
  ASSERT_EQ(RecordingGl::LastUpload().size(), row.size() * 2);
  std::memcpy(row.data(), RecordingGl::LastUpload().data(), row.size() * 2);
  for (int j = 0; j < 6; ++j) EXPECT_EQ(row[3 * j + 1], halves[j]) << j;
  for (size_t k = 3 * 7; k < row.size(); ++k) ASSERT_EQ(row[k], 0) << k;
}

// A profile shorter than the drawn disc: every texel past it is black, not
// what the row held for its previous element.
TEST_F(UploadRow, ShortProfileLeavesNoStaleTexels) {
  GuardedFrame f(10, 10, 8);  // 590 samples, 295 texels
  f.ClearProfile();
  for (int i = 0; i < 590; ++i) f.SetSample(0, i, 200);
  ProfileTexels t;
  ASSERT_TRUE(UploadProfileRow(f.ctx, {false, 3, true}, t));
  EXPECT_EQ(t.maxTexel, 593);
  const auto& row = RecordingGl::LastUpload();
  ASSERT_EQ(row.size(), 2048u * 3);
  for (int j = 0; j < 2048; ++j) ASSERT_EQ(row[3 * j], j < 295 ? 200 : 0) << j;
}

TEST_F(UploadRow, HitBindsWithoutScanOrUpload) {
  GuardedFrame f(100, 10, 8);
  brgSelectNonCircleSpreadETexs();
  brgSetMaxIndexOfETex(5, 1004);
  f.ClearProfile();  // a scan would find 6
  ProfileTexels t;
  ASSERT_TRUE(UploadProfileRow(f.ctx, {true, 5, true}, t));
  EXPECT_EQ(t.maxTexel, 1004);
  EXPECT_FLOAT_EQ(t.u, 1004.0f / 2048);
  EXPECT_FLOAT_EQ(t.v, 11.0f / 64);
  EXPECT_EQ(RecordingGl::Count("TexSubImage2D"), 0);
  EXPECT_EQ(RecordingGl::Count("BindTexture"), 1);
  EXPECT_EQ(RecordingGl::Count("TexParameterf"), 2);
}

TEST_F(UploadRow, NoContextFails) {
  SetFakeGlContext(false);
  GuardedFrame f(100, 10, 8);
  ProfileTexels t{9, 9, 9};
  EXPECT_FALSE(UploadProfileRow(f.ctx, {false, 0, true}, t));
  EXPECT_TRUE(RecordingGl::Calls().empty());
}

// The second frame of an unchanged element hits its row; a row whose upload
// failed is not found again, whichever GL step failed.
TEST_F(UploadRow, FailedUploadForgetsTheKey) {
  FlareElement e{};
  e.type = kDisc;
  e.scale = 1;
  e.brightness = 1;
  for (int failing = 0; failing <= 3; ++failing) {
    SCOPED_TRACE(failing);
    brgInitETexCache();
    GuardedFrame f(100, 10, 8);
    f.ClearProfile();
    const ElementRow first = LookUpElementRow(f.ctx, e, false);
    ASSERT_FALSE(first.hit);
    ProfileTexels t;
    // GetError calls: 0 discards, 1 after the bind, 2 after the filters, 3 after the upload.
    if (failing > 0) RecordingGl::FailGetErrorAt(failing);
    EXPECT_EQ(UploadProfileRow(f.ctx, first, t), failing == 0);
    RecordingGl::FailGetErrorAt(0, 0);
    brgAgeAllETexLists();
    EXPECT_EQ(LookUpElementRow(f.ctx, e, false).hit, failing == 0);
  }
}

}  // namespace
