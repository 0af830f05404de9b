// The GL presets: the mode flags set before each GL start, and the switches
// between the GPU and CPU paths.
#include <gtest/gtest.h>

#include "FakeBridge.h"
#include "SpineTestSupport.h"
#include "engine/FlareEngine.h"

namespace {

class GpuPresetsTest : public ::testing::Test {
 protected:
  void SetUp() override { ResetSpineState(); }
};

// The exact bridge log of one GL start. The window choice affects only flag 1001. Depth turns 1011
// on and the four flags after it off, or the reverse for 8 bits. The sizes match the limits set by
// the test below.
std::vector<std::string> StartLog(bool window, bool deep) {
  const char* bgr = deep ? "disable" : "enable";
  return {"disable(1004)", "enable(1003)", std::string(window ? "enable" : "disable") + "(1001)",
          "enable(1002)", "enable(1005)", "enable(1006)", "enable(1007)",
          std::string(deep ? "enable" : "disable") + "(1011)",
          std::string(bgr) + "(1010)", std::string(bgr) + "(1009)", std::string(bgr) + "(1012)",
          std::string(bgr) + "(1008)", "setWidthInput(4096)", "setHeightInput(1024)",
          "setpInput(null)", "init(0)"};
}

TEST_F(GpuPresetsTest, InitAndReinitSetTheFlagsInOrderThenStart) {
  // Width and height differ so that swapping them would show in the log.
  Bridge().maxWidth = 4096;
  Bridge().maxHeight = 1024;
  for (bool window : {false, true}) {
    SCOPED_TRACE(window);
    Engine().hiddenGlWindow = window;
    Bridge().ClearLog();
    EXPECT_TRUE(Engine().InitGpu());
    EXPECT_EQ(Bridge().log, StartLog(window, false));

    for (bool deep : {true, false}) {
      SCOPED_TRACE(deep);
      Bridge().ClearLog();
      // The deep start is made to fail and the 8-bit one to succeed, which shows that ReinitGpu
      // passes on the result of init and logs the same steps either way.
      Bridge().initResult = !deep;
      EXPECT_EQ(Engine().ReinitGpu(deep), !deep);
      std::vector<std::string> expected = StartLog(window, deep);
      // A restart is the same sequence with the old GL state destroyed first.
      expected.insert(expected.begin(), "destroy");
      EXPECT_EQ(Bridge().log, expected);
      // The next pass begins with InitGpu, which is expected to succeed.
      Bridge().initResult = true;
    }
  }
}

// The first three fields are the bridge flags 1003, 1004 and 1011 before the call; deep is the
// depth asked for.
struct DepthCase {
  bool gpu, cpu, deepOn, deep;
  bool restarts;
};

TEST_F(GpuPresetsTest, MatchGpuDepthRestartsOnlyForADepthChangeOnTheGpu) {
  const DepthCase cases[] = {
      {true, false, true, true, false},   // already deep
      {true, false, false, false, false}, // already 8-bit
      {true, false, false, true, true},
      {true, false, true, false, true},
      {false, true, false, true, false},  // CPU path
      {true, true, false, true, false},   // both on: not the GPU path
  };
  for (const DepthCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.gpu << c.cpu << c.deepOn << c.deep);
    Bridge().SetFlag(1003, c.gpu);
    Bridge().SetFlag(1004, c.cpu);
    Bridge().SetFlag(1011, c.deepOn);
    // With init failing, a restart returns false, while a call that has nothing to do returns
    // true. The return value therefore tells the two apart.
    Bridge().initResult = false;
    Bridge().ClearLog();
    EXPECT_EQ(Engine().MatchGpuDepth(c.deep), !c.restarts);
    EXPECT_EQ(Bridge().Calls("destroy").size(), c.restarts ? 1u : 0u);
    // The flag takes the requested depth even though the start itself failed.
    if (c.restarts) {
      EXPECT_EQ(Bridge().Flag(1011), c.deep);
    }
  }
}

struct RestoreCase {
  bool selected, deep, deepOn, gpuOn, wanted;
  bool turnsOn;
};

// Each later row changes one field of the first, so each condition is shown to be necessary: GPU
// selected, an 8-bit render, the bridge still set to deep, and the GPU wanted.
TEST_F(GpuPresetsTest, RestoreGpuOnlyForARenderThatWantsTheGpu) {
  const RestoreCase cases[] = {
      {true, false, true, false, true, true},
      {true, false, true, false, false, false},  // checkbox off or no GL: stays on the CPU
      {false, false, true, false, true, false},
      {true, true, true, false, true, false},
      {true, false, false, false, true, false},
  };
  for (const RestoreCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.selected << c.deep << c.deepOn << c.wanted);
    Engine().gpuSelected = c.selected;
    Bridge().SetFlag(1003, c.gpuOn);
    Bridge().SetFlag(1004, !c.gpuOn);
    Bridge().SetFlag(1011, c.deepOn);
    // Leaving the path as it is also counts as success.
    EXPECT_TRUE(Engine().RestoreGpu(c.deep, c.wanted));
    EXPECT_EQ(Bridge().Flag(1003), c.turnsOn || c.gpuOn);
    EXPECT_NE(Bridge().Flag(1003), Bridge().Flag(1004));
  }
}

TEST_F(GpuPresetsTest, PathSwitchesKeepExactlyOnePathOn) {
  Engine().UseCpu();
  EXPECT_EQ(Engine().gpuSelected, 0);
  EXPECT_TRUE(FlareEngine::IsCpuDrawing());
  EXPECT_FALSE(FlareEngine::IsGpuDrawing());
  // Cleared so that the last entry checked below comes from the switch to the GPU.
  Bridge().ClearLog();
  Engine().UseGpuAndResetTextures();
  EXPECT_EQ(Engine().gpuSelected, 1);
  EXPECT_TRUE(FlareEngine::IsGpuDrawing());
  EXPECT_FALSE(FlareEngine::IsCpuDrawing());
  // The texture cache is set up again as the last step, after the path flags have changed.
  EXPECT_EQ(Bridge().log.back(), "initETexCache");
}

}  // namespace
