// Global setup: the settings file, the global data tables, version and flags,
// GL start-up and the two common checkboxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "FakeBridge.h"
#include "SpineTestSupport.h"
#include "TestFrontEnd.h"
#include "engine/EntryPoint.h"
#include "engine/GlobalData.h"
#include "host/sim/HostSim.h"

namespace {

// The global data from the tables' formulas: [a + 256 b] of the screen table
// is 255 - (255 - a)(255 - b) / 255, [c + 256 m] of the unmultiply table
// min(255, 256 c / m), 0 for m = 0, both in integers.
std::vector<uint8_t> ExpectedGlobalData() {
  std::vector<uint8_t> data(kGlobalDataSize);
  for (uint32_t b = 0; b < 256; ++b)
    for (uint32_t a = 0; a < 256; ++a) {
      // Both factors are unsigned and the division truncates. For a = 200 and b = 100, 55 * 155 =
      // 8525, 8525 / 255 = 33, and the entry is 222.
      data[a + 256 * b] = static_cast<uint8_t>(255 - (255 - a) * (255 - b) / 255);
      // The unmultiply table follows the screen table in the same buffer. Testing b == 0 first
      // avoids a division by zero, and the cap is needed even for a == b, where 256 * 255 / 255 =
      // 256 no longer fits a byte.
      data[kTableEntries + a + 256 * b] = static_cast<uint8_t>(b == 0 ? 0 : std::min(255u, 256 * a / b));
    }
  return data;
}

// The test module adds only the two common checkboxes after the input layer.
constexpr int32_t kUnmultiplyIndex = 1, kGpuIndex = 2;

// Runs the entry point linked into the test rather than a loaded module. Each test gets its own
// temporary directory, which serves as the plug-in's location and is removed afterwards.
class GlobalSetupTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Engine and bridge state is shared by the whole process and outlives a HostSim, so it is
    // reset before the host is used.
    ResetSpineState();
    dir = MakeTempDir();
    ASSERT_FALSE(dir.empty());
    // Setup looks for settings.txt beside this path, which is why the settings test writes its
    // file into dir.
    sim.UseEntryPoint(EntryPointFunc, DllMain, dir + "/HCSpineTest.so");
  }
  void TearDown() override { RemoveTree(dir); }
  std::string dir;
  HostSim sim;
};

TEST(GlobalDataTables, MatchTheirFormulas) {
  std::vector<uint8_t> data(kGlobalDataSize);
  BuildScreenTable(data.data());
  // The expected data places this table at kTableEntries, so the whole-buffer comparison also pins
  // the member's offset.
  BuildUnmultiplyTable(data.data() + offsetof(GlobalData, UnmultiplyTable));
  EXPECT_EQ(data, ExpectedGlobalData());
  // A few entries worked by hand.
  const GlobalData& tables = *reinterpret_cast<const GlobalData*>(data.data());
  EXPECT_EQ(tables.ScreenTable[0], 0);                  // black over black
  EXPECT_EQ(tables.ScreenTable[200], 200);              // anything over black is itself
  EXPECT_EQ(tables.ScreenTable[128 + 256 * 128], 192);  // 255 - 127 * 127 / 255 = 255 - 63
  EXPECT_EQ(tables.ScreenTable[17 + 256 * 255], 255);   // white wins
  EXPECT_EQ(tables.ScreenTable[kTableEntries - 1], 255);
  EXPECT_EQ(tables.UnmultiplyTable[100], 0);              // largest channel 0
  EXPECT_EQ(tables.UnmultiplyTable[64 + 256 * 128], 128);  // 256 * 64 / 128
  EXPECT_EQ(tables.UnmultiplyTable[100 + 256 * 200], 128); // 25600 / 200
  EXPECT_EQ(tables.UnmultiplyTable[10 + 256 * 3], 255);    // 853, held at 255
  EXPECT_EQ(tables.UnmultiplyTable[kTableEntries - 1], 255);
}

TEST_F(GlobalSetupTest, BuildsGlobalDataOnceAndSetsVersionAndFlagsEveryTime) {
  // A flag bit that is already present must survive: setup adds its own bits, so 0x02080403 with
  // 0x8 gives 0x0208040B.
  FrontEnd().presetOutFlags = 0x8;
  ASSERT_EQ(sim.GlobalSetup(), 0);
  const HostHandle global = sim.In().globalData;
  ASSERT_NE(global, nullptr);
  std::vector<uint8_t> bytes = sim.HandleBytes(global);
  ASSERT_EQ(bytes.size(), kGlobalDataSize);
  EXPECT_EQ(bytes, ExpectedGlobalData());
  EXPECT_EQ(sim.Out().version, 0x00129600u);
  EXPECT_EQ(sim.Out().outFlags, 0x02080403 | 0x8);
  // Setup has to balance its lock, leaving the handle unlocked between host calls.
  EXPECT_EQ(sim.LockCount(global), 0);

  // A second setup keeps the handle and its contents.
  static_cast<uint8_t*>(*global)[7] ^= 0xFF;
  // Cleared so that the check below passes only if the second setup writes the version again.
  sim.Out().version = 0;
  ASSERT_EQ(sim.GlobalSetup(), 0);
  EXPECT_EQ(sim.In().globalData, global);
  // Counts both setups together, so the second one must not allocate.
  EXPECT_EQ(sim.stats.newHandles, 1);
  // Flipping all the bits of byte 7 guarantees a wrong value there. Rebuilding the tables would
  // restore it, so finding it still flipped shows that the contents were left alone.
  EXPECT_EQ(sim.HandleBytes(global)[7], bytes[7] ^ 0xFF);
  EXPECT_EQ(sim.Out().version, 0x00129600u);
  EXPECT_EQ(sim.Out().outFlags, 0x02080403 | 0x8);
  EXPECT_TRUE(sim.problems.empty());
}

TEST_F(GlobalSetupTest, FailuresOfTheHostStopTheSetup) {
  // Platform data 2 (the second platform call) fails: its error, nothing set up,
  // though the window flags were already set.
  sim.failPlatformData.atCall = 2;
  // The host's code has to come back unchanged instead of being mapped to one of the engine's own.
  sim.failPlatformData.code = 512;
  EXPECT_EQ(sim.GlobalSetup(), 512);
  EXPECT_EQ(sim.In().globalData, nullptr);
  EXPECT_EQ(Bridge().Calls("init").size(), 0u);
  EXPECT_EQ(Bridge().Calls("disable(1013)").size(), 1u);
  EXPECT_EQ(Bridge().Calls("enable(1015)").size(), 1u);
  EXPECT_EQ(Engine().zeroAlloc, nullptr);

  // Setting atCall to 0 lifts the first failure, so this setup gets as far as its first handle
  // request. That request fails and gives 4, the same result as a refused lock.
  sim.failPlatformData.atCall = 0;
  sim.failNewHandle.atCall = 1;
  EXPECT_EQ(sim.GlobalSetup(), 4);
  EXPECT_EQ(sim.In().globalData, nullptr);
  EXPECT_EQ(Engine().zeroAlloc, nullptr);
}

// Calls the common setup directly, without the entry point or a front end. Here the handle is
// allocated but cannot be locked, so it must be given back and the host's globalData left null.
TEST(GlobalSetupWithoutLocks, DisposesTheNewGlobalDataAndGivesOutOfMemory) {
  ResetSpineState();
  LockRefusingHost host;
  EXPECT_EQ(GlobalSetupCommon(&host.in, &host.out, nullptr, nullptr), 4);
  EXPECT_EQ(host.out.globalData, nullptr);
  EXPECT_EQ(host.live, 0);
  EXPECT_EQ(Engine().zeroAlloc, nullptr);
}

// The counterpart of the failure tests, which expect zeroAlloc to stay null: the hooks appear only
// once the setup succeeds.
TEST_F(GlobalSetupTest, SetsTheAllocationHooks) {
  ASSERT_EQ(sim.GlobalSetup(), 0);
  EXPECT_EQ(Engine().zeroAlloc, &AllocZeroed);
  EXPECT_NE(Engine().alloc, nullptr);
  EXPECT_NE(Engine().free, nullptr);
}

// The expected value applies to both width and height, since one key sets the two limits.
struct SettingsCase {
  const char* name;
  std::optional<std::string> file;  // no value: no settings file
  int expected;
};

// The fixture's host is kept across the cases, so later setups find global data already present.
// The settings file must still be read on each of them.
TEST_F(GlobalSetupTest, SettingsFileSetsTheTextureLimits) {
  // With pieces of 1023 bytes, the key starts at byte 1500 and lies wholly inside the second
  // piece, so it is found.
  const std::string longPrefix(1500, 'x');
  // The key has 24 characters: 13 fall in the first piece and 11 in the next, so neither piece
  // contains it whole.
  const std::string splitPrefix(1010, 'x');  // the key straddles the 1023-byte piece
  // An expected 2048 means the limit stays as the reset left it. 1073741824 is 2 to the 30th, the
  // largest power of two a signed 32-bit value holds. The first line containing the key ends the
  // search, even when that line has no value.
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
    // Removes the previous case's file, so that the case without a file really runs without one.
    // On the first pass there is nothing to remove, and the result is ignored.
    std::remove((dir + "/settings.txt").c_str());
    if (c.file) WriteFile(dir + "/settings.txt", *c.file);
    ASSERT_EQ(sim.GlobalSetup(), 0);
    EXPECT_EQ(Bridge().maxWidth, c.expected);
    EXPECT_EQ(Bridge().maxHeight, c.expected);
    // A rejected or unchanged value must cause no call at all, not a call that sets 2048 again.
    if (c.expected == 2048) {
      EXPECT_TRUE(Bridge().Calls("setMax").empty());
    }
  }
}

TEST_F(GlobalSetupTest, GpuCheckboxFollowsTheGlStart) {
  for (bool glStarts : {true, false}) {
    SCOPED_TRACE(glStarts);
    ResetSpineState();
    // A new host for each pass, so that the parameter count below covers a single ParamsSetup.
    HostSim host;
    host.UseEntryPoint(EntryPointFunc, DllMain, dir + "/HCSpineTest.so");
    // Has to come after the reset and before GlobalSetup, which starts GL and acts on this answer.
    Bridge().initResult = glStarts;
    ASSERT_EQ(host.GlobalSetup(), 0);
    ASSERT_EQ(host.ParamsSetup(), 0);
    EXPECT_EQ(GpuAvailable, glStarts);
    EXPECT_EQ(Bridge().Flag(1003), glStarts);  // exactly one path is on
    EXPECT_EQ(Bridge().Flag(1004), !glStarts);
    ASSERT_EQ(host.ParamCount(), 3);
    const HostParam& gpu = host.Def(kGpuIndex);
    EXPECT_EQ(gpu.id, 0x75677075);
    EXPECT_EQ(gpu.type, kParamCheckbox);
    // The checkbox is added even when GL does not start, which keeps the parameter indices the
    // same. Only its UI flags differ.
    EXPECT_EQ(gpu.uiFlags, glStarts ? 0 : 0x20);
    EXPECT_EQ(gpu.u.checkbox.value, 0);
    EXPECT_EQ(gpu.u.checkbox.defaultValue, 0);
    EXPECT_EQ(host.Name(kGpuIndex), "GPU");
    EXPECT_EQ(host.Label(kGpuIndex), "\xCA\xB9\xD3\xC3GPU");
  }
}

TEST_F(GlobalSetupTest, UnmultiplyCheckboxIsNamedAfterThePluginKind) {
  for (uint8_t single : {0, 1}) {
    SCOPED_TRACE(single);
    ResetSpineState();
    HostSim host;
    host.UseEntryPoint(EntryPointFunc, DllMain, dir + "/HCSpineTest.so");
    ASSERT_EQ(host.GlobalSetup(), 0);
    // Set between the two setups because the name is chosen when the parameters are added.
    Engine().singleElementMode = single;
    ASSERT_EQ(host.ParamsSetup(), 0);
    const HostParam& unmt = host.Def(kUnmultiplyIndex);
    EXPECT_EQ(unmt.id, 0x756E6D74);
    EXPECT_EQ(unmt.type, kParamCheckbox);
    EXPECT_EQ(unmt.uiFlags, 0);
    EXPECT_EQ(unmt.u.checkbox.value, 1);  // the test front end passes true
    EXPECT_EQ(unmt.u.checkbox.defaultValue, 1);
    EXPECT_EQ(host.Name(kUnmultiplyIndex), single ? "\xD4\xAD\xCB\xD8\xB2\xC4" : "\xD4\xAD\xCF\xF1");
    EXPECT_EQ(host.Label(kUnmultiplyIndex), "\xCF\xD4\xCA\xBE\xD4\xAD\xCB\xD8\xB2\xC4");
    EXPECT_EQ(host.Out().numParams, 3);
  }
}

TEST_F(GlobalSetupTest, AddParamFailureStopsTheCheckboxes) {
  // Failing call 1 loses the unmultiply checkbox and leaves only the input layer, a count of 1.
  // Failing call 2 loses the GPU checkbox, a count of 2.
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
