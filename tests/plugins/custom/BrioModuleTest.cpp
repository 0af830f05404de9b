// The Brio module as the host loads it: its render command over every preset.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "BrioParams.h"
#include "host/sim/HostSim.h"

namespace {

class BrioModule : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string error;
    ASSERT_TRUE(sim.LoadModule(HC_PLUGIN_DIR "/HalocraftBrio.so", &error)) << error;
  }
  HostSim sim;
};

TEST_F(BrioModule, EveryPresetDrawsAtBothDepths) {
  for (bool deep : {false, true}) {
    sim.SetInput(MakeBackground(64, 40, deep));
    sim.SetOutputDeep(deep);
    ASSERT_EQ(sim.Setup(), kHostErrNone);
    sim.SetValue(brio::kUnmultiply, 0);  // no unmultiply: the source stays where nothing is drawn
    const SimWorld source = ConvertDepth(sim.Input(), deep);
    for (int32_t n = 1; n <= 66; ++n) {
      sim.SetValue(brio::kFlareType, n);
      ASSERT_EQ(sim.Render(), kHostErrNone) << "preset " << n << (deep ? " 16-bit" : " 8-bit");
      const SimWorld& out = sim.Output();
      EXPECT_NE(0, std::memcmp(out.Data(), source.Data(),
                               static_cast<size_t>(out.RowBytes()) * out.Height()))
          << "preset " << n << " drew nothing" << (deep ? " at 16 bits" : " at 8 bits");
    }
    EXPECT_TRUE(sim.problems.empty()) << sim.problems.front();
  }
}

}  // namespace
