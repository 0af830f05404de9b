// Global setup: the settings file, the global data tables, version and flags,
// GL start-up and the two common checkboxes.
#include <gtest/gtest.h>

#include <optional>

#include "FakeBridge.h"
#include "SpineTestSupport.h"
#include "TestFrontEnd.h"
#include "engine/EntryPoint.h"
#include "engine/GlobalData.h"
#include "host/sim/HostSim.h"

namespace {

constexpr char kGlobalDataSha[] = "7855490f9b747b49af691532e2f6b4bb486fd2938112e7515394aa7ca3ea7235";

class GlobalSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetSpineState();
    dir = MakeTempDir();
    ASSERT_FALSE(dir.empty());
    sim.UseEntryPoint(EntryPointFunc, DllMain, dir + "/HCSpineTest.so");
  }
  void TearDown() override { RemoveTree(dir); }
  std::string dir;
  HostSim sim;
};

TEST(GlobalDataTables, MatchTheirFormulas) {
  std::vector<uint8_t> data(kGlobalDataSize);
  BuildScreenTable(data.data());
  BuildUnmultiplyTable(data.data() + offsetof(GlobalData, UnmultiplyTable));
  EXPECT_EQ(Sha256(data), kGlobalDataSha);
}

TEST_F(GlobalSetupTest, BuildsGlobalDataOnceAndSetsVersionAndFlagsEveryTime) {
  FrontEnd().presetOutFlags = 0x8;
  ASSERT_EQ(sim.GlobalSetup(), 0);
  const HostHandle global = sim.In().globalData;
  ASSERT_NE(global, nullptr);
  std::vector<uint8_t> bytes = sim.HandleBytes(global);
  ASSERT_EQ(bytes.size(), kGlobalDataSize);
  EXPECT_EQ(Sha256(bytes), kGlobalDataSha);
  EXPECT_EQ(sim.Out().version, 0x00129600u);
  EXPECT_EQ(sim.Out().outFlags, 0x02080403 | 0x8);
  EXPECT_EQ(sim.LockCount(global), 0);

  // A second setup keeps the handle and its contents.
  static_cast<uint8_t*>(*global)[7] ^= 0xFF;
  sim.Out().version = 0;
  ASSERT_EQ(sim.GlobalSetup(), 0);
  EXPECT_EQ(sim.In().globalData, global);
  EXPECT_EQ(sim.stats.newHandles, 1);
  EXPECT_EQ(sim.HandleBytes(global)[7], bytes[7] ^ 0xFF);
  EXPECT_EQ(sim.Out().version, 0x00129600u);
  EXPECT_EQ(sim.Out().outFlags, 0x02080403 | 0x8);
  EXPECT_TRUE(sim.problems.empty());
}

TEST_F(GlobalSetupTest, FailuresOfTheHostStopTheSetup) {
  // Platform data 2 (the second platform call) fails: its error, nothing set up,
  // though the window flags were already set.
  sim.failPlatformData.atCall = 2;
  sim.failPlatformData.code = 512;
  EXPECT_EQ(sim.GlobalSetup(), 512);
  EXPECT_EQ(sim.In().globalData, nullptr);
  EXPECT_EQ(Bridge().Calls("init").size(), 0u);
  EXPECT_EQ(Bridge().Calls("disable(1013)").size(), 1u);
  EXPECT_EQ(Bridge().Calls("enable(1015)").size(), 1u);
  EXPECT_EQ(Engine().zeroAlloc, nullptr);

  sim.failPlatformData.atCall = 0;
  sim.failNewHandle.atCall = 1;
  EXPECT_EQ(sim.GlobalSetup(), 4);
  EXPECT_EQ(sim.In().globalData, nullptr);
  EXPECT_EQ(Engine().zeroAlloc, nullptr);
}

TEST(GlobalSetupWithoutLocks, DisposesTheNewGlobalDataAndGivesOutOfMemory) {
  ResetSpineState();
  LockRefusingHost host;
  EXPECT_EQ(GlobalSetupCommon(&host.in, &host.out, nullptr, nullptr), 4);
  EXPECT_EQ(host.out.globalData, nullptr);
  EXPECT_EQ(host.live, 0);
  EXPECT_EQ(Engine().zeroAlloc, nullptr);
}

TEST_F(GlobalSetupTest, SetsTheAllocationHooks) {
  ASSERT_EQ(sim.GlobalSetup(), 0);
  EXPECT_EQ(Engine().zeroAlloc, &AllocZeroed);
  EXPECT_NE(Engine().alloc, nullptr);
  EXPECT_NE(Engine().free, nullptr);
}

struct SettingsCase {
  const char* name;
  std::optional<std::string> file;  // no value: no settings file
  int expected;
};

TEST_F(GlobalSetupTest, SettingsFileSetsTheTextureLimits) {
  const std::string longPrefix(1500, 'x');
  const std::string splitPrefix(1010, 'x');  // the key straddles the 1023-byte piece
  const SettingsCase cases[] = {
      {"power of two", "maximumTextureResolution=4096\n", 4096},
      {"largest accepted", "maximumTextureResolution=1073741824\n", 1073741824},
      {"not a power of two", "maximumTextureResolution=3000\n", 2048},
      {"zero", "maximumTextureResolution=0\n", 2048},
      {"current limit", "maximumTextureResolution=2048\n", 2048},
      {"no file", std::nullopt, 2048},
      {"no key", "maximumTexture=4096\nother=1024\n", 2048},
      {"too large", "maximumTextureResolution=2147483648\n", 2048},
      {"huge", "maximumTextureResolution=99999999999999999999999\n", 2048},
      {"negative", "maximumTextureResolution=-2147483648\n", 2048},
      {"first line wins, as part of a word", "#maximumTextureResolutionX=1024\nmaximumTextureResolution=4096\n", 1024},
      {"blanks around the value", "maximumTextureResolution =  512 \n", 512},
      {"line without =", "maximumTextureResolution\nmaximumTextureResolution=4096\n", 2048},
      {"key in a later piece of a long line", longPrefix + "maximumTextureResolution=8192\n", 8192},
      {"key split between pieces", splitPrefix + "maximumTextureResolution=8192\n", 2048},
  };
  for (const SettingsCase& c : cases) {
    SCOPED_TRACE(c.name);
    ResetSpineState();
    std::remove((dir + "/settings.txt").c_str());
    if (c.file) WriteFile(dir + "/settings.txt", *c.file);
    ASSERT_EQ(sim.GlobalSetup(), 0);
    EXPECT_EQ(Bridge().maxWidth, c.expected);
    EXPECT_EQ(Bridge().maxHeight, c.expected);
    if (c.expected == 2048) {
      EXPECT_TRUE(Bridge().Calls("setMax").empty());
    }
  }
}

TEST_F(GlobalSetupTest, GpuCheckboxFollowsTheGlStart) {
  for (bool glStarts : {true, false}) {
    SCOPED_TRACE(glStarts);
    ResetSpineState();
    HostSim host;
    host.UseEntryPoint(EntryPointFunc, DllMain, dir + "/HCSpineTest.so");
    Bridge().initResult = glStarts;
    ASSERT_EQ(host.GlobalSetup(), 0);
    ASSERT_EQ(host.ParamsSetup(), 0);
    EXPECT_EQ(GpuAvailable, glStarts);
    EXPECT_EQ(Bridge().Flag(1003), glStarts);  // exactly one path is on
    EXPECT_EQ(Bridge().Flag(1004), !glStarts);
    ASSERT_EQ(host.ParamCount(), 3);
    const HostParam& gpu = host.Def(2);
    EXPECT_EQ(gpu.id, 0x75677075);
    EXPECT_EQ(gpu.type, kParamCheckbox);
    EXPECT_EQ(gpu.uiFlags, glStarts ? 0 : 0x20);
    EXPECT_EQ(gpu.u.checkbox.value, 0);
    EXPECT_EQ(gpu.u.checkbox.defaultValue, 0);
    EXPECT_EQ(host.Name(2), "GPU");
    EXPECT_EQ(host.Label(2), "\xCA\xB9\xD3\xC3GPU");
  }
}

TEST_F(GlobalSetupTest, UnmultiplyCheckboxIsNamedAfterThePluginKind) {
  for (uint8_t single : {0, 1}) {
    SCOPED_TRACE(single);
    ResetSpineState();
    HostSim host;
    host.UseEntryPoint(EntryPointFunc, DllMain, dir + "/HCSpineTest.so");
    ASSERT_EQ(host.GlobalSetup(), 0);
    Engine().singleElementMode = single;
    ASSERT_EQ(host.ParamsSetup(), 0);
    const HostParam& unmt = host.Def(1);
    EXPECT_EQ(unmt.id, 0x756E6D74);
    EXPECT_EQ(unmt.type, kParamCheckbox);
    EXPECT_EQ(unmt.uiFlags, 0);
    EXPECT_EQ(unmt.u.checkbox.value, 1);  // the test front end passes true
    EXPECT_EQ(unmt.u.checkbox.defaultValue, 1);
    EXPECT_EQ(host.Name(1), single ? "\xD4\xAD\xCB\xD8\xB2\xC4" : "\xD4\xAD\xCF\xF1");
    EXPECT_EQ(host.Label(1), "\xCF\xD4\xCA\xBE\xD4\xAD\xCB\xD8\xB2\xC4");
    EXPECT_EQ(host.Out().numParams, 3);
  }
}

TEST_F(GlobalSetupTest, AddParamFailureStopsTheCheckboxes) {
  for (int32_t failAt : {1, 2}) {
    SCOPED_TRACE(failAt);
    ResetSpineState();
    HostSim host;
    host.UseEntryPoint(EntryPointFunc, DllMain, dir + "/HCSpineTest.so");
    ASSERT_EQ(host.GlobalSetup(), 0);
    host.failAddParam.atCall = failAt;
    host.failAddParam.code = 4;
    EXPECT_EQ(host.ParamsSetup(), 4);
    EXPECT_EQ(host.ParamCount(), failAt);  // the input layer and what was added before
  }
}

}  // namespace
