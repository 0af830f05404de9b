// Brio presets 34 to 66 drawn through the render pipeline over black: every
// element of each preset must change the picture at the default brightness and
// scale, so that no element of a preset is dead weight that draws nothing or
// hides completely under the others.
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

TEST(BrioPresets34To66, EveryElementChangesThePicture) {
  for (int16_t n = 34; n <= 66; ++n) {
    if (n == 39 || n == 46) continue;  // values given with the library, not authored here
    const SimWorld whole = RenderPreset(n, -1);
    const int elements = int(BrioPreset(n).size());
    for (int j = 0; j < elements; ++j) {
      const int changed = ChangedPixels(whole, RenderPreset(n, j), 6);
      printf("preset %d element %d changed %d\n", n, j + 1, changed);
      EXPECT_GE(changed, 100) << "preset " << n << ", element " << j + 1;
    }
  }
}

}  // namespace
