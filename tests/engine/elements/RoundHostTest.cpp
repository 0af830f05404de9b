// The round renderers through the host: the Brio presets that use them,
// rendered by the edition's module in the host simulator on both drawing
// paths, and at 16 bits against 8 bits.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "BrioParams.h"
#include "custom/BrioPresets.h"
#include "engine/EntryPoint.h"
#include "host/sim/HostSim.h"

namespace {

constexpr int kW = 160, kH = 120;
using brio::kFlareType, brio::kUnmultiply, brio::kUseGpu;

bool Uses(int16_t preset, ElementType type) {
  const Preset p = BrioPreset(preset);
  return std::any_of(p.begin(), p.end(), [&](const PresetElement& e) { return e.type == type; });
}

SimWorld Render(int16_t preset, bool gpu, bool deep) {
  HostSim sim;
  sim.UseEntryPoint(EntryPointFunc, DllMain);
  SimWorld black(kW, kH, deep);
  black.Fill(deep ? 32768 : 255, 0, 0, 0);
  sim.SetInput(black);
  sim.SetOutputDeep(deep);
  EXPECT_EQ(sim.Setup(), kHostErrNone);
  sim.SetValue(kFlareType, preset);
  sim.SetValue(kUnmultiply, 0);
  sim.SetValue(kUseGpu, gpu ? 1 : 0);
  EXPECT_EQ(sim.Render(), kHostErrNone);
  return sim.Output();
}

TEST(RoundThroughHost, BrioPresets) {
  struct Case {
    int16_t preset;
    ElementType round;
  };
  for (const Case& c : {Case{46, kDisc}, Case{46, kGlowBall}, Case{29, kDisc}}) {
    ASSERT_TRUE(Uses(c.preset, c.round)) << c.preset;
  }
  for (int16_t preset : {46, 29}) {
    SCOPED_TRACE(preset);
    const SimWorld cpu = Render(preset, false, false);
    const SimWorld gpu = Render(preset, true, false);
    const SimWorld deep = Render(preset, false, true);
    uint64_t lit = 0;
    double diff = 0;
    int worstDeep = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x)
        for (int ch = 1; ch <= 3; ++ch) {
          const int a = int(cpu.Get(x, y, ch)), b = int(gpu.Get(x, y, ch));
          lit += a;
          diff += std::abs(a - b);
          // A lone 16-bit channel lies within a few 8-bit steps above the 8-bit one.
          const int step = int(deep.Get(x, y, ch)) / 128 - a;
          worstDeep = std::max(worstDeep, std::abs(step));
        }
    const double mean = diff / (kW * kH * 3.0);
    std::printf("[ round-host ] preset %d: mean |cpu-gpu| %.3f, worst 16-bit step %d\n", preset,
                mean, worstDeep);
    EXPECT_GT(lit, uint64_t{kW} * kH);
    if (preset == 46) {
      // Round elements alone: the paths and the depths agree closely. (Preset
      // 29's ray fan is held to its own tests.)
      EXPECT_LT(mean, 1.0);
      EXPECT_LE(worstDeep, 4);
    }
  }
}

}  // namespace
