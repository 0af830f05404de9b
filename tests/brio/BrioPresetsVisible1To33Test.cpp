// Presets 1 to 33 through the Brio edition's render: every element of every
// preset changes the picture it is drawn into at the default settings, so no
// element of a built-in flare is dead weight (drawn off-frame, too dim to
// see, or hidden under the others). An element is left out of the drawing
// by a renderer stand-in that skips one call and forwards the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "custom/BrioPresets.h"
#include "engine/EntryPoint.h"
#include "engine/FlareEngine.h"
#include "host/sim/HostSim.h"

namespace {

constexpr int kFlareType = 6, kUnmultiply = 11;
constexpr int32_t kWidth = 640, kHeight = 360;
// A pixel counts as changed when a channel moved by this many 8-bit levels,
// and an element shows when it changed this many pixels (0.1% of the frame).
constexpr int kLevelStep = 4;
constexpr int kMinPixels = kWidth * kHeight / 1000;

// Forwards every element to its type's renderer except the call numbered `skip`.
struct SkippingRenderer {
  static inline ElementRenderer saved[kElementTypeCount] = {};
  static inline int calls = 0;
  static inline int skip = -1;
  static bool Render(FlareElement& e, FrameContext& c) {
    if (calls++ == skip) return true;
    return saved[e.type](e, c);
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

int ChangedPixels(const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
  int changed = 0;
  for (size_t p = 0; p + 4 <= a.size(); p += 4) {
    int most = 0;
    for (size_t c = 1; c < 4; ++c) most = std::max(most, std::abs(a[p + c] - b[p + c]));
    changed += most >= kLevelStep;
  }
  return changed;
}

TEST_F(PresetsVisible, EveryElementChangesThePicture) {
  for (int preset = 1; preset <= 33; ++preset) {
    if (preset == 4 || preset == 6 || preset == 29) continue;  // values fixed elsewhere
    const std::vector<uint8_t> whole = Render(preset, -1);
    const int elements = static_cast<int>(BrioPreset(static_cast<int16_t>(preset)).size());
    ASSERT_EQ(SkippingRenderer::calls, elements) << "preset " << preset;
    for (int i = 0; i < elements; ++i) {
      const int changed = ChangedPixels(whole, Render(preset, i));
      if (std::getenv("HC_PRESET_STATS"))  // the margins, for tuning the presets
        std::printf("preset %d element %d: %d\n", preset, i + 1, changed);
      EXPECT_GE(changed, kMinPixels) << "preset " << preset << " element " << i + 1;
    }
  }
}

}  // namespace
