// A frame uploaded, drawn full size and read back through real OpenGL, in the
// plug-ins' 8-bit and 16-bit configurations.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include "GlTestSupport.h"
#include "HalfTables.h"

namespace {

// Sends pseudo-random frames through upload, full-size display and read-back into the same buffer,
// then compares them with a copy taken beforehand. At 8 bits the bytes must match exactly; at 16
// bits each value must equal what the half-float tables make of it. Each test starts GL once for
// its depth and runs several frame sizes on that context, so a later case also shows that nothing
// of an earlier size lingers.
class GlRoundTrip : public testing::Test {
 protected:
  void SetUp() override { setenv("HALOCRAFT_GL_DEEP_ANY_RENDERER", "1", 1); }
  void TearDown() override {
    brgSetNullContext();
    brgDestroyOGL();
  }
};

// Sizes are in pixels; a rowLength above width leaves padding at the end of each row.
struct FrameCase {
  int width, height, rowLength;
};

TEST_F(GlRoundTrip, EightBitFrameComesBackByteForByte) {
  ASSERT_TRUE(brgtest::StartGl(false));
  const FrameCase cases[] = {{640, 480, 640}, {2048, 2048, 2048}, {100, 3, 128}, {101, 50, 101}, {1, 1, 1}};
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " row " << c.rowLength);
    // The last row has no padding: 100 x 3 with rows of 128 spans 128 * 2 + 100 = 356 pixels.
    const size_t span = static_cast<size_t>(c.rowLength) * (c.height - 1) + c.width;
    std::vector<uint8_t> pixels(span * 4);
    uint32_t seed = static_cast<uint32_t>(c.width * 7 + c.height);
    for (auto& b : pixels) b = static_cast<uint8_t>(brgtest::NextRandom(seed));
    const std::vector<uint8_t> original = pixels;
    ASSERT_TRUE(brgtest::RoundTrip(pixels.data(), c.width, c.height, c.rowLength));
    size_t wrong = 0;
    // Padding is compared too, so the read-back must leave it untouched. Counting gives one
    // failure per frame instead of one per byte.
    for (size_t i = 0; i < pixels.size(); ++i) wrong += pixels[i] != original[i];
    EXPECT_EQ(wrong, 0u);
  }
}

TEST_F(GlRoundTrip, SixteenBitFrameComesBackAsItsHalfFloatQuantisation) {
  ASSERT_TRUE(brgtest::StartGl(true));
  const FrameCase cases[] = {{640, 480, 640}, {96, 70, 96}, {100, 3, 128}, {101, 50, 101}};
  for (const FrameCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.width << "x" << c.height << " row " << c.rowLength);
    const size_t span = static_cast<size_t>(c.rowLength) * (c.height - 1) + c.width;
    std::vector<uint16_t> pixels(span * 4);
    uint32_t seed = 99;
    // The modulus keeps values within 0 to 32768, the host's full range.
    for (auto& v : pixels) v = static_cast<uint16_t>(brgtest::NextRandom(seed) % 32769);
    pixels[0] = 32767;  // not a half value: comes back as 32752
    pixels[1] = 32768;
    const std::vector<uint16_t> original = pixels;
    ASSERT_TRUE(brgtest::RoundTrip(pixels.data(), c.width, c.height, c.rowLength));
    size_t wrong = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
      // i / 4 is the pixel and its remainder the column: with width 100 and rows of 128, index 404
      // is column 101, which is padding and must keep its value.
      const bool padding = (i / 4) % c.rowLength >= static_cast<size_t>(c.width);
      const uint16_t expected =
          padding ? original[i] : brg::HalfToHost16[brg::Host16ToHalf[original[i]]];
      wrong += pixels[i] != expected;
    }
    EXPECT_EQ(wrong, 0u);
    // Just below 1.0 half floats lie 16 host steps apart, so 32767 falls between 32752 and 32768
    // and is taken down, not to the nearest.
    EXPECT_EQ(pixels[0], 32752);
    EXPECT_EQ(pixels[1], 32768);
  }
}

}  // namespace
