// Frames through real GL in the configuration the engine's own GL presets set
// (InitGpu for 8-bit frames, ReinitGpu for a depth change), and the start-up
// that cannot succeed, after which the engine draws on the CPU.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GlTestSupport.h"
#include "HalfTables.h"
#include "engine/EntryPoint.h"
#include "engine/FlareEngine.h"

// The engine library wants a front end; these tests need none of its commands.
extern const PluginHooks kPluginHooks = {nullptr, nullptr, nullptr, nullptr};

namespace {

class GlEnginePresets : public testing::Test {
 protected:
  void SetUp() override { engine.SetHiddenGlWindow(true); }
  void TearDown() override {
    unsetenv("HALOCRAFT_GL_DEEP_ANY_RENDERER");
    brgSetNullContext();
    brgDestroyOGL();
  }
  FlareEngine engine;
};

TEST_F(GlEnginePresets, EightAndSixteenBitFramesComeBackThroughThePresets) {
  ASSERT_TRUE(engine.InitGpu());
  std::vector<uint8_t> eight(96 * 70 * 4);
  uint32_t seed = 3;
  for (auto& b : eight) b = static_cast<uint8_t>(brgtest::NextRandom(seed));
  const std::vector<uint8_t> original8 = eight;
  ASSERT_TRUE(brgtest::RoundTrip(eight.data(), 96, 70, 96));
  EXPECT_EQ(eight, original8);

  setenv("HALOCRAFT_GL_DEEP_ANY_RENDERER", "1", 1);
  ASSERT_TRUE(engine.ReinitGpu(true));
  std::vector<uint16_t> deep(96 * 70 * 4);
  for (auto& v : deep) v = static_cast<uint16_t>(brgtest::NextRandom(seed) % 32769);
  const std::vector<uint16_t> original16 = deep;
  ASSERT_TRUE(brgtest::RoundTrip(deep.data(), 96, 70, 96));
  for (size_t i = 0; i < deep.size(); ++i) {
    ASSERT_EQ(deep[i], brg::HalfToHost16[brg::Host16ToHalf[original16[i]]]) << i;
  }

  // And back to 8 bits.
  ASSERT_TRUE(engine.ReinitGpu(false));
  eight = original8;
  ASSERT_TRUE(brgtest::RoundTrip(eight.data(), 96, 70, 96));
  EXPECT_EQ(eight, original8);
}

TEST_F(GlEnginePresets, SixteenBitStartOnARendererWithoutDeepSupportFails) {
  ASSERT_TRUE(engine.InitGpu());
  EXPECT_FALSE(engine.ReinitGpu(true));  // llvmpipe is not an NVIDIA renderer
  // Nothing of the failed start stays current once the command releases GL,
  // and the 8-bit configuration starts again.
  EXPECT_TRUE(brgSetNullContext());
  EXPECT_TRUE(engine.ReinitGpu(false));
  std::vector<uint8_t> pixels(16 * 4, 77);
  EXPECT_TRUE(brgtest::RoundTrip(pixels.data(), 4, 4, 4));
  EXPECT_EQ(pixels[9], 77);
}

}  // namespace
