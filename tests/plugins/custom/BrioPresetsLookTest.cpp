// The authored values of the Brio presets: their rows keep the library's two
// styles of data and its ranges, and, drawn through the Brio edition's render
// at the default settings, every element of every preset changes the picture,
// so that no element of a built-in flare is dead weight (drawn off-frame, too
// dim to see, or hidden under the others). An element is left out of the
// drawing by a renderer stand-in that skips one call and forwards the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "BrioParams.h"
#include "custom/BrioPresets.h"
#include "engine/EntryPoint.h"
#include "engine/FlareEngine.h"
#include "host/sim/HostSim.h"

namespace {

using brio::kFlareType, brio::kUnmultiply;
constexpr int32_t kWidth = 640, kHeight = 360;

// The presets whose values come with the library rather than being authored.
bool GivenWithTheLibrary(int n) { return n == 4 || n == 6 || n == 29 || n == 39 || n == 46; }

// Presets from 42 on set the seven reals, reserved3, sides, the three params,
// anamorphic, option and both colours' red, green and blue, and never count;
// the earlier ones set what they need. Every set value stays within the range
// the library spans, and the reserved reals keep their usual values but in the
// one element that the library gives others (preset 43's second).
TEST(BrioPresetRows, KeepTheStyleAndTheRanges) {
  for (int16_t n = 1; n <= kBrioPresetCount; ++n) {
    for (size_t j = 0; j < BrioPreset(n).size(); ++j) {
      SCOPED_TRACE(testing::Message() << "preset " << n << ", element " << j + 1);
      const PresetFields& f = BrioPreset(n)[j].fields;
      if (n >= 42) {
        const bool all = f.brightness.set && f.scale.set && f.angle.set && f.softness.set &&
                         f.axisPosition.set && f.reserved1.set && f.reserved2.set &&
                         f.reserved3.set && f.sides.set && f.paramA.set && f.paramB.set &&
                         f.paramC.set && f.anamorphic.set && f.option.set && f.red1.set &&
                         f.green1.set && f.blue1.set && f.red2.set && f.green2.set &&
                         f.blue2.set;
        EXPECT_TRUE(all);
        EXPECT_FALSE(f.count.set);
      }
      auto within = [](const auto& field, double lo, double hi) {
        return !field.set || (field.value >= lo && field.value <= hi);
      };
      EXPECT_TRUE(within(f.brightness, 0.01, 5));
      EXPECT_TRUE(within(f.scale, 0.1, 4.54678));
      EXPECT_TRUE(within(f.angle, -90, 90));
      EXPECT_TRUE(within(f.softness, 0.1, 50));
      EXPECT_TRUE(within(f.axisPosition, -2.05263, 2.55789));
      EXPECT_TRUE(within(f.count, 1, 300));
      EXPECT_TRUE(within(f.sides, 3, 32));
      EXPECT_TRUE(within(f.paramA, 0, 2000));
      EXPECT_TRUE(within(f.paramB, 0, 2000));
      EXPECT_TRUE(within(f.paramC, 0, 2000));
      const bool odd = n == 43 && j == 1;
      EXPECT_TRUE(within(f.reserved1, odd ? -2 : -1, odd ? -2 : -1));
      EXPECT_TRUE(within(f.reserved2, odd ? 0.625 : 1, odd ? 0.625 : 1));
      if (odd) {
        EXPECT_TRUE(f.reserved1.set && f.reserved2.set);
      }
      EXPECT_TRUE(!f.reserved3.set || f.reserved3.value == 8 || f.reserved3.value == 1);
    }
  }
}

// Forwards every element to its type's renderer except the call numbered `skip`.
struct SkippingRenderer {
  static inline ElementRenderer saved[kElementTypeCount] = {};
  static inline int calls = 0;
  static inline int skip = -1;
  static bool Render(FrameContext& c, const FlareElement& e) {
    if (calls++ == skip) return true;
    return saved[e.type](c, e);
  }
};

class PresetsVisible : public ::testing::Test {
 protected:
  void SetUp() override {
    for (int t = 0; t < kElementTypeCount; ++t) {
      SkippingRenderer::saved[t] = ElementRenderers[t];
      if (ElementRenderers[t]) ElementRenderers[t] = SkippingRenderer::Render;
    }
    sim.UseEntryPoint(EntryPointFunc, DllMain);
    sim.SetInput(MakeBackground(kWidth, kHeight, false));
    ASSERT_EQ(sim.Setup(), kHostErrNone);
    sim.SetValue(kUnmultiply, 0);
  }
  void TearDown() override {
    for (int t = 0; t < kElementTypeCount; ++t) ElementRenderers[t] = SkippingRenderer::saved[t];
  }
  std::vector<uint8_t> Render(int preset, int skip) {
    SkippingRenderer::calls = 0;
    SkippingRenderer::skip = skip;
    sim.SetValue(kFlareType, preset);
    EXPECT_EQ(sim.Render(), kHostErrNone);
    const SimWorld& out = sim.Output();
    return std::vector<uint8_t>(out.Data(), out.Data() + out.RowBytes() * out.Height());
  }
  HostSim sim;
};

// Pixels where some colour channel moved by at least `step` 8-bit levels.
int ChangedPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b, int step) {
  int changed = 0;
  for (size_t p = 0; p + 4 <= a.size(); p += 4) {
    int most = 0;
    for (size_t c = 1; c < 4; ++c) most = std::max(most, std::abs(a[p + c] - b[p + c]));
    changed += most >= step;
  }
  return changed;
}

// An element shows when it moves 0.1 % of the frame by 4 levels and at least
// 100 pixels by 6 levels: a faint wash alone or a few bright pixels alone do
// not count.
TEST_F(PresetsVisible, EveryAuthoredElementChangesThePicture) {
  for (int preset = 1; preset <= kBrioPresetCount; ++preset) {
    if (GivenWithTheLibrary(preset)) continue;
    const std::vector<uint8_t> whole = Render(preset, -1);
    const int elements = static_cast<int>(BrioPreset(static_cast<int16_t>(preset)).size());
    ASSERT_EQ(SkippingRenderer::calls, elements) << "preset " << preset;
    for (int i = 0; i < elements; ++i) {
      const std::vector<uint8_t> without = Render(preset, i);
      const int faint = ChangedPixels(whole, without, 4);
      const int clear = ChangedPixels(whole, without, 6);
      if (std::getenv("HC_PRESET_STATS"))  // the margins, for tuning the presets
        std::printf("preset %d element %d: %d at 4 levels, %d at 6\n", preset, i + 1, faint,
                    clear);
      EXPECT_GE(faint, kWidth * kHeight / 1000) << "preset " << preset << " element " << i + 1;
      EXPECT_GE(clear, 100) << "preset " << preset << " element " << i + 1;
    }
  }
}

}  // namespace
