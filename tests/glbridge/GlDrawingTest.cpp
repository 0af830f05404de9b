// What the engine's GL drawing relies on from the bridge: channel order on the
// target, view offsets, the screen blend, the kept alpha, the textures, error
// reporting, and GL surviving tear-down and restart.
#include <GL/gl.h>
#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "GlTestSupport.h"
#include "HalfTables.h"
#include "RayProfile.h"

namespace {

// Drives the bridge against a live GL context and checks the result with raw GL queries or the
// bridge's own read-back. Each test starts GL itself, because depth and flags must be chosen
// before brgInitOGLRendering. A frame then follows a fixed path: describe the host buffer, make
// the context current, resize the view, upload, display, read back. Flags, sizes and the input
// pointer are set through free functions and not held by the fixture, so a test that departs from
// the plug-in flags has to put them right or rely on the next preset.
class GlDrawing : public testing::Test {
 protected:
  // Has to be set before a 16-bit start, which is otherwise refused on a software renderer such as
  // llvmpipe.
  void SetUp() override { setenv("HALOCRAFT_GL_DEEP_ANY_RENDERER", "1", 1); }
  void TearDown() override {
    // The context is released before it is destroyed. Some tests have already torn GL down by this
    // point, so both calls must tolerate having nothing left to do.
    brgSetNullContext();
    brgDestroyOGL();
  }
  // One frame of a single colour, uploaded and displayed.
  void ShowUniform8(std::vector<uint8_t>& pixels, int w, int h, std::initializer_list<uint8_t> argb) {
    // The caller owns the vector because the bridge is handed a bare pointer to it, and tests read
    // back into the same memory.
    pixels.resize(static_cast<size_t>(w) * h * 4);
    // Writes one pixel per step, so argb must hold exactly four values in the order alpha, red,
    // green, blue.
    for (size_t i = 0; i < pixels.size(); i += 4) std::copy(argb.begin(), argb.end(), pixels.begin() + i);
    brgtest::DescribeInput(pixels.data(), w, h, w);
    ASSERT_TRUE(brgSetCurrentContext());
    ASSERT_TRUE(brgResizeViewing());
    ASSERT_TRUE(brgUpdateInImageTexture());
    ASSERT_TRUE(brgDisplayFullSizeImage());
  }
};

TEST_F(GlDrawing, TargetHoldsRgbaWithAlphaLastAtBothDepths) {
  ASSERT_TRUE(brgtest::StartGl(false));
  std::vector<uint8_t> eight;
  ShowUniform8(eight, 8, 8, {200, 10, 20, 30});
  uint8_t raw[4] = {};
  // The frame is uniform, so one pixel stands for all. Host bytes 200, 10, 20, 30 are A, R, G, B
  // and must sit on the target as R, G, B, A = 10, 20, 30, 200.
  glReadPixels(3, 3, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, raw);
  EXPECT_EQ((std::vector<int>{raw[0], raw[1], raw[2], raw[3]}), (std::vector<int>{10, 20, 30, 200}));

  ASSERT_TRUE(brgtest::StartGl(true));
  std::vector<uint16_t> deep(8 * 8 * 4);
  for (size_t i = 0; i < deep.size(); i += 4) {
    // The 16-bit host scale puts 1.0 at 32768, so these are alpha 1.0, red 0.5, green 0.25 and
    // blue 0.125. As half floats they are 0x3C00, 0x3800, 0x3400 and 0x3000. Powers of two convert
    // without loss, which lets the read-back below be compared exactly.
    deep[i] = 32768, deep[i + 1] = 16384, deep[i + 2] = 8192, deep[i + 3] = 4096;
  }
  brgtest::DescribeInput(deep.data(), 8, 8, 8);
  ASSERT_TRUE(brgSetCurrentContext() && brgResizeViewing() && brgUpdateInImageTexture());
  // The host buffer keeps its values: the upload converts a copy.
  EXPECT_EQ(deep[1], 16384);
  ASSERT_TRUE(brgDisplayFullSizeImage());
  uint16_t half[4] = {};
  glReadPixels(3, 3, 1, 1, GL_RGBA, GL_HALF_FLOAT_ARB, half);
  EXPECT_EQ((std::vector<int>{half[0], half[1], half[2], half[3]}),
            (std::vector<int>{0x3800, 0x3400, 0x3000, 0x3C00}));
  ASSERT_TRUE(brgReadBackFrameBuffer(0, 0, 8, 8, deep.data()));
  EXPECT_EQ((std::vector<int>{deep[0], deep[1], deep[2], deep[3]}), (std::vector<int>{32768, 16384, 8192, 4096}));
}

TEST_F(GlDrawing, ViewOffsetsMapFramePointsOntoTargetPixels) {
  ASSERT_TRUE(brgtest::StartGl(false));
  std::vector<uint8_t> pixels(256 * 256 * 4);
  uint32_t seed = 5;
  for (auto& b : pixels) b = static_cast<uint8_t>(brgtest::NextRandom(seed));
  const std::vector<uint8_t> original = pixels;
  brgtest::DescribeInput(pixels.data(), 256, 256, 256);
  // Set after DescribeInput, which resets both offsets to 0, and before brgResizeViewing and the
  // draw.
  brgSethViewOffset(256);
  brgSetvViewOffset(128);
  ASSERT_TRUE(brgSetCurrentContext() && brgResizeViewing() && brgUpdateInImageTexture());
  ASSERT_TRUE(brgDisplayFullSizeImage());  // fills the viewport whatever the offsets
  ASSERT_TRUE(brgReadBackFrameBuffer(0, 0, 256, 256, pixels.data()));
  EXPECT_EQ(pixels, original);

  // Drawing is screen-blended over the target, so only over black does the point keep its plain
  // colour. Texturing goes off as well, or the bound texture would take part in the colour.
  brgClearBuffer();
  glDisable(GL_TEXTURE_2D);
  glColor3ub(255, 128, 0);
  glBegin(GL_POINTS);
  // The half steps aim at a pixel centre, which keeps rasterisation from landing on a neighbour.
  // Frame pixel (300, 200) less the offsets (256, 128) is target pixel (44, 72).
  glVertex2f(300.5f, 200.5f);
  glEnd();
  glEnable(GL_TEXTURE_2D);
  uint8_t raw[4] = {};
  glReadPixels(300 - 256, 200 - 128, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, raw);
  EXPECT_EQ(raw[0], 255);
  EXPECT_EQ(raw[1], 128);
  EXPECT_EQ(raw[2], 0);
}

TEST_F(GlDrawing, DrawingScreensOverTheFrameAndKeepsItsAlpha) {
  ASSERT_TRUE(brgtest::StartGl(false));
  std::vector<uint8_t> pixels;
  ShowUniform8(pixels, 16, 16, {77, 100, 200, 0});
  glDisable(GL_TEXTURE_2D);
  glColor3ub(100, 100, 255);
  glBegin(GL_QUADS);
  // With both offsets at 0, frame and target coordinates agree and the quad covers all 16 x 16
  // pixels.
  glVertex2f(0, 0);
  glVertex2f(16, 0);
  glVertex2f(16, 16);
  glVertex2f(0, 16);
  glEnd();
  glEnable(GL_TEXTURE_2D);
  ASSERT_TRUE(brgReadBackFrameBuffer(0, 0, 16, 16, pixels.data()));
  // Screen blend on a 0 to 255 scale: 100 over 100 gives 200 - 39 = 161, 100 over 200 gives 300 -
  // 78 = 222, and 255 over 0 gives 255. GL may round differently from this integer division, hence
  // the tolerance of 1.
  auto screen = [](int s, int d) { return s + d - s * d / 255; };
  EXPECT_EQ(pixels[0], 77);  // alpha as uploaded
  EXPECT_NEAR(pixels[1], screen(100, 100), 1);
  EXPECT_NEAR(pixels[2], screen(100, 200), 1);
  EXPECT_NEAR(pixels[3], screen(255, 0), 1);

  // Clearing blackens the colour channels but must leave the uploaded alpha of 77 in place.
  brgClearBuffer();
  ASSERT_TRUE(brgReadBackFrameBuffer(0, 0, 16, 16, pixels.data()));
  EXPECT_EQ((std::vector<int>{pixels[0], pixels[1], pixels[2], pixels[3]}), (std::vector<int>{77, 0, 0, 0}));
  EXPECT_TRUE(brgTexEnvf_Replace());
}

TEST_F(GlDrawing, TexturesHaveTheirSizesFormatsAndRayProfile) {
  for (bool deep : {false, true}) {
    SCOPED_TRACE(deep ? "16-bit" : "8-bit");
    ASSERT_TRUE(brgtest::StartGl(deep));
    const struct {
      int index, width, height;
      GLint format8, format16;
    } textures[] = {{0, 2048, 2048, GL_RGBA, GL_RGBA16F},
                    {1, 1024, 128, GL_RGBA, GL_RGBA16F},
                    {2, 2048, 32, GL_RGBA, GL_RGBA16F},
                    {3, 256, 2, GL_RGB, GL_RGB16F}};
    for (const auto& t : textures) {
      // Texture names are asked for again in each pass, since StartGl destroys the previous GL
      // state and builds a new one.
      glBindTexture(GL_TEXTURE_2D, brgGetTextureName(t.index));
      GLint w = 0, h = 0, format = 0;
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &w);
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &h);
      glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
      EXPECT_EQ(w, t.width) << t.index;
      EXPECT_EQ(h, t.height) << t.index;
      EXPECT_EQ(format, deep ? t.format16 : t.format8) << t.index;
    }
    glBindTexture(GL_TEXTURE_2D, brgGetTextureName(3));
    if (deep) {
      std::vector<uint16_t> ray(256 * 2 * 3);
      glGetTexImage(GL_TEXTURE_2D, 0, GL_BGR, GL_HALF_FLOAT_ARB, ray.data());
      // Both rows of the 256 x 2 texture hold the same profile, hence i % 256: texel 300 is entry
      // 44 of the second row. This pass compares the first channel of each texel, the 8-bit pass
      // the second.
      for (int i = 0; i < 512; ++i) ASSERT_EQ(ray[3 * i], brg::RayProfileHalf()[i % 256]) << i;
    } else {
      std::vector<uint8_t> ray(256 * 2 * 3);
      // Rows are packed without padding, so texel i starts at byte 3 * i across both rows.
      glPixelStorei(GL_PACK_ALIGNMENT, 1);
      glGetTexImage(GL_TEXTURE_2D, 0, GL_BGR, GL_UNSIGNED_BYTE, ray.data());
      for (int i = 0; i < 512; ++i) ASSERT_EQ(ray[3 * i + 1], brg::RayProfile8()[i % 256]) << i;
    }
    GLint mode = 0;
    // The environment mode belongs to the texture unit and not to the bound texture, so the last
    // setter wins.
    glGetTexEnviv(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, &mode);
    EXPECT_EQ(mode, GL_MODULATE);  // set last, by the ray texture
  }
}

// Without GL alpha the input texture has three channels; three-channel host
// rows of any length (here 15 bytes) go up and come back unchanged.
TEST_F(GlDrawing, ThreeChannelFramesUseAnRgbInputTexture) {
  for (bool deep : {false, true}) {
    SCOPED_TRACE(deep ? "16-bit" : "8-bit");
    // StartGl can't be used here: it would apply the plug-in preset again and undo the flags
    // switched off below.
    brgDestroyOGL();
    brgtest::PresetPluginFlags(deep);
    for (int id : {BRG_GL_ALPHA, BRG_HOST_ALPHA, BRG_HOST_ARGB, BRG_UPLOAD_BGR, BRG_READ_BGR, BRG_READ_REVERSED}) {
      brgDisable(id);
    }
    brgSetWidthInput(brgGetMaxTexWidth());
    brgSetHeightInput(brgGetMaxTexHeight());
    ASSERT_TRUE(brgInitOGLRendering(false));
    glBindTexture(GL_TEXTURE_2D, brgGetTextureName(0));
    GLint format = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &format);
    EXPECT_EQ(format, deep ? GL_RGB16F : GL_RGB);
    if (!deep) {
      std::vector<uint8_t> pixels(5 * 3 * 3);
      // The step of 11 is odd, so the 45 bytes all differ modulo 256 and a swapped channel or
      // shifted row can't go unnoticed.
      for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 11 + 1);
      const std::vector<uint8_t> original = pixels;
      EXPECT_TRUE(brgtest::RoundTrip(pixels.data(), 5, 3, 5));
      EXPECT_EQ(pixels, original);
    }
  }
  // Turns the six flags disabled above back on.
  brgtest::PresetPluginFlags(false);
}

TEST_F(GlDrawing, FailuresReportFalseWithTheGlErrorText) {
  ASSERT_TRUE(brgtest::StartGl(false));
  // Wider than the input texture: GL refuses the upload.
  std::vector<uint8_t> wide(3000 * 2 * 4, 9);
  // The buffer really holds 3000 x 2 pixels, so the width beyond the 2048 texels of the input
  // texture is the sole reason for refusal.
  brgtest::DescribeInput(wide.data(), 3000, 2, 3000);
  ASSERT_TRUE(brgSetCurrentContext());
  EXPECT_FALSE(brgUpdateInImageTexture());
  ASSERT_NE(Gbrg_Error, nullptr);
  EXPECT_STRNE(reinterpret_cast<const char*>(Gbrg_Error), reinterpret_cast<const char*>(Gbrg_NoError));
  // A later call that succeeds must put the no-error text back.
  EXPECT_TRUE(brgResizeViewing());
  EXPECT_STREQ(reinterpret_cast<const char*>(Gbrg_Error), reinterpret_cast<const char*>(Gbrg_NoError));

  // Descriptions GL would read or write past: refused before any GL call.
  std::vector<uint8_t> small(16 * 4, 1);
  // In turn: a row shorter than the width, no width, a negative height and a zero row length. The
  // buffer is big enough for 4 x 4, so only the description is at fault.
  const struct {
    int width, height, rowLength;
  } bad[] = {{4, 4, 3}, {0, 4, 4}, {4, -1, 4}, {4, 4, 0}};
  for (const auto& b : bad) {
    brgtest::DescribeInput(small.data(), b.width, b.height, b.rowLength);
    EXPECT_FALSE(brgUpdateInImageTexture()) << b.width << " " << b.height << " " << b.rowLength;
    EXPECT_FALSE(brgReadBackFrameBuffer(0, 0, b.width, b.height, small.data()));
  }
  // A valid description again, so that each failure below has a single cause: no destination, a
  // negative origin, no input pointer, no device context.
  brgtest::DescribeInput(small.data(), 4, 4, 4);
  EXPECT_FALSE(brgReadBackFrameBuffer(0, 0, 4, 4, nullptr));
  EXPECT_FALSE(brgReadBackFrameBuffer(-1, 0, 4, 4, small.data()));
  brgSetpInput(nullptr);
  EXPECT_FALSE(brgUpdateInImageTexture());
  EXPECT_FALSE(brgSwapBuffer(nullptr));

  // Without GL nothing is touched.
  brgDestroyOGL();
  const std::vector<uint8_t> before = small;
  // Describes a valid frame, which leaves the absence of GL as the reason for the three failures.
  brgtest::DescribeInput(small.data(), 4, 4, 4);
  EXPECT_FALSE(brgUpdateInImageTexture());
  EXPECT_FALSE(brgReadBackFrameBuffer(0, 0, 4, 4, small.data()));
  EXPECT_FALSE(brgDisplayFullSizeImage());
  EXPECT_EQ(small, before);
}

TEST_F(GlDrawing, RestartForgetsCachedRowsAndZeroesTheAtlases) {
  ASSERT_TRUE(brgtest::StartGl(false));
  ETexID key{};
  key.type = 0;
  key.width = 640;
  // The row calls that follow take no list argument, so the list is selected first.
  brgSelectNonCircleSpreadETexs();
  const int row = brgGetAnUnusedETexNum();
  brgUseETexNum(row);
  brgSetETexID(row, key);
  const std::vector<uint8_t> texels(2048 * 3, 200);
  glBindTexture(GL_TEXTURE_2D, brgGetTextureName(2));
  // The cache's row number is also the y position in the 2048 x 32 atlas, so this fills the line
  // that belongs to the key.
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, row, 2048, 1, GL_BGR, GL_UNSIGNED_BYTE, texels.data());
  brgAgeAllETexLists();
  // Shows that the key is cached and survives one ageing; without this the failed match after the
  // restart would prove nothing.
  ASSERT_TRUE(brgMatchETexID(key));

  ASSERT_TRUE(brgRestartGPU());
  EXPECT_FALSE(brgMatchETexID(key));
  // Prefilled with 1, so a glGetTexImage that wrote nothing would fail the check instead of
  // passing as zeroes.
  std::vector<uint8_t> atlas(2048 * 32 * 4, 1);
  glBindTexture(GL_TEXTURE_2D, brgGetTextureName(2));
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glGetTexImage(GL_TEXTURE_2D, 0, GL_RGBA, GL_UNSIGNED_BYTE, atlas.data());
  for (size_t i = 0; i < atlas.size(); i += 4) ASSERT_EQ(atlas[i], 0) << i / 4;
}

TEST_F(GlDrawing, WindowModeDrawsTheImageFlippedAndSwaps) {
  brgDestroyOGL();
  brgtest::PresetPluginFlags(false);
  // Both flags have to be off before GL starts, and the 4 x 2 input size is likewise set before
  // the start.
  brgDisable(BRG_PBUFFER);
  brgDisable(BRG_ZERO_SIZE_WINDOW);
  brgSetWidthInput(4);
  brgSetHeightInput(2);
  ASSERT_TRUE(brgInitOGLRendering(false));
  std::vector<uint8_t> pixels(4 * 2 * 4);
  // The values run from 0 to 217 without wrapping, so no two bytes are equal and the rows can be
  // told apart.
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint8_t>(i * 7);
  brgtest::DescribeInput(pixels.data(), 4, 2, 4);
  ASSERT_TRUE(brgSetCurrentContext() && brgResizeViewing() && brgUpdateInImageTexture());
  ASSERT_TRUE(brgDisplayFullSizeImage());
  // Read back into a separate buffer because the source rows are still needed for comparison. A
  // row is 4 pixels of 4 bytes, hence the 16 below.
  std::vector<uint8_t> shown(pixels.size());
  ASSERT_TRUE(brgReadBackFrameBuffer(0, 0, 4, 2, shown.data()));
  // Row 0 of the target shows row 1 of the image and the other way round.
  EXPECT_TRUE(std::equal(shown.begin(), shown.begin() + 16, pixels.begin() + 16));
  EXPECT_TRUE(std::equal(shown.begin() + 16, shown.end(), pixels.begin()));
  EXPECT_TRUE(brgSwapBuffer(brgGetGLHDC()));
  // Restores the flag for whatever runs next in this process.
  brgEnable(BRG_PBUFFER);
}

TEST_F(GlDrawing, RepeatedStartUpsAndTearDownsKeepWorking) {
  std::vector<uint8_t> pixels(64 * 4, 3);
  std::vector<uint16_t> deep(64 * 4, 16384);
  // Each round covers an 8-bit start, a change to 16 bits over the running context, a restart and
  // a full tear-down.
  for (int round = 0; round < 8; ++round) {
    ASSERT_TRUE(brgtest::StartGl(false)) << round;
    ASSERT_TRUE(brgtest::RoundTrip(pixels.data(), 8, 8, 8)) << round;
    ASSERT_TRUE(brgtest::StartGl(true)) << round;
    ASSERT_TRUE(brgtest::RoundTrip(deep.data(), 8, 8, 8)) << round;
    ASSERT_TRUE(brgRestartGPU()) << round;
    brgSetNullContext();
    brgDestroyOGL();
  }
  // Every round trip overwrites its buffer with what it read, so a drift in any round would carry
  // through to these values.
  EXPECT_EQ(pixels[5], 3);
  EXPECT_EQ(deep[5], 16384);
}

}  // namespace
