// The command table of EntryPointFunc and the GL bracket around the commands
// that draw or show a dialog.
#include <gtest/gtest.h>

#include "FakeBridge.h"
#include "SpineTestSupport.h"
#include "TestFrontEnd.h"
#include "engine/EntryPoint.h"
#include "host/sim/HostSim.h"

namespace {

// Sends commands through a simulated host and checks the dispatch by its effects: return values,
// the order of bridge calls, the handles left in the in-data and the number of disposals. The
// fixture installs the entry point but runs no setup command, so each test brings the host to the
// state it needs. Bridge logs are cleared between steps, as setup leaves entries of its own.
class EntryPointTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSpineState();
    sim.UseEntryPoint(EntryPointFunc, DllMain, "/nonexistent/HCSpineTest.so");
  }
  HostSim sim;
};

TEST_F(EntryPointTest, CommandsWithoutWorkReturnZeroAndTouchNothing) {
  ASSERT_EQ(sim.Setup(), 0);
  const HostHandle global = sim.In().globalData;
  const HostHandle sequence = sim.In().sequenceData;
  for (int32_t command : {2, 7, 10, 12, 99, -1}) {
    SCOPED_TRACE(command);
    Bridge().ClearLog();
    sim.ClearLogs();
    FrontEnd().calls.clear();
    EXPECT_EQ(sim.Run(command), 0);
    EXPECT_TRUE(Bridge().log.empty());
    EXPECT_TRUE(sim.log.empty());
    EXPECT_TRUE(FrontEnd().calls.empty());
    EXPECT_EQ(sim.In().globalData, global);
    EXPECT_EQ(sim.In().sequenceData, sequence);
  }
}

TEST_F(EntryPointTest, GlBracketOnlyAroundDoDialogAndRender) {
  ASSERT_EQ(sim.Setup(), 0);
  const std::vector<std::string> bracket = {"enterLock", "setCurrentContext", "setNullContext",
                                            "leaveLock"};
  Bridge().ClearLog();
  EXPECT_EQ(sim.DoDialog(), 0);
  EXPECT_EQ(Bridge().log, bracket);

  Bridge().ClearLog();
  // A nonzero result has to come back unchanged and must not cut the bracket short: the context is
  // still released and then the lock left.
  FrontEnd().renderResult = 517;
  EXPECT_EQ(sim.Render(), 517);
  const std::vector<std::string> render = {"enterLock", "setCurrentContext", "handler:render",
                                           "setNullContext", "leaveLock"};
  EXPECT_EQ(Bridge().log, render);

  for (int32_t command : {kCmdAbout, kCmdParamsSetup}) {
    Bridge().ClearLog();
    sim.Run(command);
    EXPECT_TRUE(Bridge().Calls("enterLock").empty()) << command;
    EXPECT_TRUE(Bridge().Calls("setCurrentContext").empty()) << command;
  }
}

// On failure no release is expected; on success it must be the last bridge call. The same host
// runs both attempts, so the log is cleared in between to keep them apart.
TEST_F(EntryPointTest, GlobalSetupReleasesTheContextOnlyOnSuccess) {
  FrontEnd().globalSetupResult = 4;
  EXPECT_EQ(sim.GlobalSetup(), 4);
  EXPECT_TRUE(Bridge().Calls("setNullContext").empty());

  FrontEnd().globalSetupResult = 0;
  Bridge().ClearLog();
  EXPECT_EQ(sim.GlobalSetup(), 0);
  ASSERT_FALSE(Bridge().log.empty());
  EXPECT_EQ(Bridge().log.back(), "setNullContext");
  EXPECT_NE(HostMainWindow, nullptr);  // platform data 0 was stored
}

TEST_F(EntryPointTest, SequenceCommandsFollowTheInDataHandle) {
  ASSERT_EQ(sim.GlobalSetup(), 0);
  // Only global setup has run, so there is no sequence handle yet and setdown has to return 0
  // without a dispose. That is why the total further down is 1 after two setdowns.
  EXPECT_EQ(sim.SequenceSetdown(), 0);  // nothing to dispose
  EXPECT_EQ(sim.stats.disposes, 0);

  EXPECT_EQ(sim.SequenceResetup(), 0);  // no data: sequence setup creates it
  const HostHandle created = sim.In().sequenceData;
  ASSERT_NE(created, nullptr);
  const std::vector<uint8_t> bytes = sim.SequenceBytes();

  EXPECT_EQ(sim.SequenceResetup(), 0);  // data present: left alone
  EXPECT_EQ(sim.In().sequenceData, created);
  EXPECT_EQ(sim.SequenceBytes(), bytes);

  // Both the in-data and the out-data handle must be cleared, since one left in either would refer
  // to disposed memory.
  EXPECT_EQ(sim.SequenceSetdown(), 0);
  EXPECT_EQ(sim.In().sequenceData, nullptr);
  EXPECT_EQ(sim.Out().sequenceData, nullptr);
  EXPECT_EQ(sim.stats.disposes, 1);
  EXPECT_TRUE(sim.problems.empty());
}

TEST_F(EntryPointTest, GlobalSetdownDisposesTheGlobalDataAndDestroysGl) {
  ASSERT_EQ(sim.GlobalSetup(), 0);
  ASSERT_NE(sim.In().globalData, nullptr);
  Bridge().ClearLog();
  EXPECT_EQ(sim.GlobalSetdown(), 0);
  EXPECT_EQ(sim.In().globalData, nullptr);
  EXPECT_EQ(Bridge().log, std::vector<std::string>{"destroy"});
  EXPECT_EQ(sim.GlobalSetdown(), 0);  // nothing left to dispose
  EXPECT_EQ(sim.stats.disposes, 1);
  EXPECT_TRUE(sim.problems.empty());
}

// Reason 0 also returns 1 but makes no bridge call, so the exact one-entry log at the end shows
// that just the attach call passed the instance on.
TEST_F(EntryPointTest, DllMainStoresTheInstanceOnProcessAttachOnly) {
  int token = 0;
  Bridge().ClearLog();
  EXPECT_EQ(DllMain(&token, 0, nullptr), 1);
  EXPECT_TRUE(Bridge().log.empty());
  EXPECT_EQ(DllMain(&token, kDllProcessAttach, nullptr), 1);
  EXPECT_EQ(ModuleInstance, &token);
  EXPECT_EQ(Bridge().log, std::vector<std::string>{"setHinst"});
}

}  // namespace
