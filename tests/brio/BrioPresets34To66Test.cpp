// Brio presets 34 to 66: their rows keep the library's two styles of data and
// its ranges, and, drawn through the render pipeline over black, every element
// changes the picture at the default brightness and scale, so that no element
// is dead weight that draws nothing or hides completely under the others.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "../pipeline/PipelineFrontEnd.h"
#include "custom/BrioPresets.h"
#include "custom/PresetElement.h"
#include "engine/EntryPoint.h"
#include "host/sim/HostSim.h"

namespace {

constexpr int kW = 640, kH = 360;

// Renders preset n with the light at 30 % of the frame (the Brio default),
// element `off` (if any) disabled.
SimWorld RenderPreset(int16_t n, int off) {
  ResetPipeline();
  HostSim sim;
  sim.UseEntryPoint(EntryPointFunc, nullptr, std::string(HC_BINARY_DIR) + "/presets.so");
  EXPECT_EQ(sim.Setup(), kHostErrNone);
  sim.SetValue(pidx::kUseGpu, 0);
  sim.SetValue(pidx::kUnmultiply, 0);
  SimWorld black(kW, kH, false);
  black.Fill(255, 0, 0, 0);
  sim.SetInput(black);
  sim.SetValue(pidx::kPoint, SimValue::Point((kW * 3 / 10) << 16, (kH * 3 / 10) << 16));
  sim.SetApplicationId("PrMr");  // the light position in pixels
  Pipeline().setElements = [n, off](ElementList& list) {
    BuildPreset(list, BrioPreset(n));
    if (off >= 0) list.elements[off].enabled = 0;
  };
  EXPECT_EQ(sim.Render(), kHostErrNone);
  return sim.Output();
}

// Pixels where some colour channel differs by at least `step` levels.
int ChangedPixels(const SimWorld& a, const SimWorld& b, int step) {
  int changed = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      for (int c = 1; c <= 3; ++c)
        if (std::abs(int(a.Get(x, y, c)) - int(b.Get(x, y, c))) >= step) {
          ++changed;
          break;
        }
  return changed;
}

// Presets from 42 on set the seven reals, reserved3, sides, the three params,
// anamorphic, option and both colours' red, green and blue, and never count;
// the earlier ones set what they need. Every set value stays within the range
// the library spans, and the reserved reals keep their defaults but in the
// one element that the library gives others (preset 43's second).
TEST(BrioPresets34To66, RowsKeepTheStyleAndTheRanges) {
  for (int16_t n = 34; n <= 66; ++n) {
    if (n == 39 || n == 46) continue;  // values given with the library, not authored here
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

TEST(BrioPresets34To66, EveryElementChangesThePicture) {
  for (int16_t n = 34; n <= 66; ++n) {
    if (n == 39 || n == 46) continue;  // values given with the library, not authored here
    const SimWorld whole = RenderPreset(n, -1);
    const int elements = int(BrioPreset(n).size());
    for (int j = 0; j < elements; ++j) {
      EXPECT_GE(ChangedPixels(whole, RenderPreset(n, j), 6), 100)
          << "preset " << n << ", element " << j + 1;
    }
  }
}

}  // namespace
