// The test front ends as plug-in modules with the real bridge: what a module
// exports, and two modules of the family in one process.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "ElfSymbols.h"
#include "glbridge/glbridge.h"
#include "host/sim/HostSim.h"

namespace {

const std::string kCustomModule = std::string(HC_TEST_MODULE_DIR) + "/HCSpineTest.so";
const std::string kElementModule = std::string(HC_TEST_MODULE_DIR) + "/HCSpineElement.so";

// The names a module's dynamic symbol table defines.
std::set<std::string> DynamicExports(const std::string& path) {
  std::set<std::string> names;
  for (const auto& [name, value] : DefinedDynamicSymbols(path)) names.insert(name);
  return names;
}

TEST(PluginModule, ExportsOnlyTheEntryPointAndModuleEntry) {
  for (const std::string& module : {kCustomModule, kElementModule}) {
    SCOPED_TRACE(module);
    EXPECT_EQ(DynamicExports(module), (std::set<std::string>{"DllMain", "EntryPointFunc"}));
  }
}

std::string TempDirWithSettings(const std::string& text) {
  char pattern[] = "/tmp/hc_spine_module_XXXXXX";
  const std::string dir = mkdtemp(pattern);
  std::ofstream(dir + "/settings.txt") << text;
  return dir;
}

TEST(PluginModule, TwoModulesKeepTheirEnginesButShareTheBridge) {
  HostSim custom, element;
  std::string error;
  ASSERT_TRUE(custom.LoadModule(kCustomModule, &error)) << error;
  ASSERT_TRUE(element.LoadModule(kElementModule, &error)) << error;
  const std::string dir = TempDirWithSettings("maximumTextureResolution=4096\n");
  custom.SetPluginPath(dir + "/HCSpineTest.so");

  ASSERT_EQ(custom.GlobalSetup(), 0);
  EXPECT_EQ(brgGetMaxTexWidth(), 4096);  // the process's one bridge
  ASSERT_EQ(element.GlobalSetup(), 0);   // no settings file beside it
  EXPECT_EQ(brgGetMaxTexWidth(), 4096);
  EXPECT_NE(brgIsEnabled(BRG_GPU), brgIsEnabled(BRG_CPU));

  // The element module's single-element mode does not reach the custom one.
  ASSERT_EQ(custom.ParamsSetup(), 0);
  ASSERT_EQ(custom.SequenceSetup(), 0);
  ASSERT_EQ(element.ParamsSetup(), 0);
  ASSERT_EQ(element.SequenceSetup(), 0);
  const std::vector<uint8_t> flare = custom.SequenceBytes();
  const std::vector<uint8_t> disc = element.SequenceBytes();
  ASSERT_EQ(flare.size(), 12008u);
  ASSERT_EQ(disc.size(), 12008u);
  EXPECT_EQ(flare[7], 3);
  EXPECT_EQ(disc[7], 1);
  EXPECT_EQ(disc[8 + 29], 17);  // type, stored big-endian
  EXPECT_EQ(custom.Name(1), "\xD4\xAD\xCF\xF1");
  EXPECT_EQ(element.Name(1), "\xD4\xAD\xCB\xD8\xB2\xC4");

  ASSERT_EQ(custom.SequenceSetdown(), 0);
  ASSERT_EQ(element.SequenceSetdown(), 0);
  ASSERT_EQ(custom.GlobalSetdown(), 0);
  ASSERT_EQ(element.GlobalSetdown(), 0);
  EXPECT_TRUE(custom.problems.empty());
  EXPECT_TRUE(element.problems.empty());
  std::remove((dir + "/settings.txt").c_str());
  std::remove(dir.c_str());
}

}  // namespace
