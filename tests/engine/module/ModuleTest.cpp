// The test front ends as plug-in modules with the real bridge: what a module
// exports, and two modules of the family in one process.
#include <elf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "glbridge/glbridge.h"
#include "host/sim/HostSim.h"

namespace {

const std::string kCustomModule = std::string(HC_TEST_MODULE_DIR) + "/HCSpineTest.so";
const std::string kElementModule = std::string(HC_TEST_MODULE_DIR) + "/HCSpineElement.so";

// The defined global symbols in an ELF64 object's dynamic symbol table.
std::set<std::string> DynamicExports(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::set<std::string> names;
  Elf64_Ehdr header;
  if (file.size() < sizeof header) return names;
  std::memcpy(&header, file.data(), sizeof header);
  auto section = [&](size_t i) {
    Elf64_Shdr s{};
    const size_t at = header.e_shoff + i * sizeof(Elf64_Shdr);
    if (at + sizeof s <= file.size()) std::memcpy(&s, file.data() + at, sizeof s);
    return s;
  };
  for (size_t i = 0; i < header.e_shnum; ++i) {
    const Elf64_Shdr symbols = section(i);
    if (symbols.sh_type != SHT_DYNSYM) continue;
    const Elf64_Shdr strings = section(symbols.sh_link);
    for (size_t off = 0; off + sizeof(Elf64_Sym) <= symbols.sh_size; off += sizeof(Elf64_Sym)) {
      Elf64_Sym sym;
      if (symbols.sh_offset + off + sizeof sym > file.size()) break;
      std::memcpy(&sym, file.data() + symbols.sh_offset + off, sizeof sym);
      const int binding = ELF64_ST_BIND(sym.st_info);
      if (sym.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK)) continue;
      if (strings.sh_offset + sym.st_name < file.size())
        names.insert(file.data() + strings.sh_offset + sym.st_name);
    }
  }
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
