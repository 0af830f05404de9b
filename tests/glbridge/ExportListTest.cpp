// The dynamic symbol table of libglbridge.so holds exactly the bridge's 61
// names: the plug-ins import them by name, and nothing else may leak out.
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace {

// Defined global symbols of an ELF64 shared object's .dynsym, with their values.
std::map<std::string, uint64_t> DefinedDynamicSymbols(const std::string& path) {
  // The whole file is read into memory, and each header or symbol is then copied out with memcpy,
  // because a char buffer gives no alignment for the ELF structs.
  std::ifstream in(path, std::ios::binary);
  std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::map<std::string, uint64_t> out;
  // A file that can't be opened reads as zero bytes and ends here with an empty map, so the test
  // reports the bridge names as missing.
  if (file.size() < sizeof(Elf64_Ehdr)) return out;
  Elf64_Ehdr eh;
  std::memcpy(&eh, file.data(), sizeof eh);
  if (std::memcmp(eh.e_ident, ELFMAG, SELFMAG) != 0 || eh.e_ident[EI_CLASS] != ELFCLASS64) return out;
  // Section header i lies at e_shoff + i * 64. One that would run past the end of the file comes
  // back zeroed: its type is then SHT_NULL, which the loop skips, and as a string table its size
  // of 0 rejects every name.
  auto section = [&](size_t i) {
    Elf64_Shdr sh{};
    const size_t at = eh.e_shoff + i * sizeof(Elf64_Shdr);
    if (at + sizeof sh <= file.size()) std::memcpy(&sh, file.data() + at, sizeof sh);
    return sh;
  };
  for (size_t i = 0; i < eh.e_shnum; ++i) {
    const Elf64_Shdr sym = section(i);
    if (sym.sh_type != SHT_DYNSYM) continue;
    // For a dynamic symbol section, sh_link is the index of the string table that holds its names.
    const Elf64_Shdr str = section(sym.sh_link);
    for (size_t off = 0; off + sizeof(Elf64_Sym) <= sym.sh_size; off += sizeof(Elf64_Sym)) {
      Elf64_Sym s;
      std::memcpy(&s, file.data() + sym.sh_offset + off, sizeof s);
      const int bind = ELF64_ST_BIND(s.st_info);
      // Undefined entries are the library's own imports, and local ones can't be linked against.
      // Weak definitions stay in, since other modules can bind to them just as to global ones.
      if (s.st_shndx == SHN_UNDEF || (bind != STB_GLOBAL && bind != STB_WEAK)) continue;
      if (s.st_name >= str.sh_size) continue;
      // st_name is a byte offset into the string table, and the name runs from there to its NUL.
      out[std::string(file.data() + str.sh_offset + s.st_name)] = s.st_value;
    }
  }
  return out;
}

}  // namespace

TEST(BridgeExports, ExactlyTheBridgeNamesAreExported) {
  const std::set<std::string> expected = {
      "Gbrg_Error", "Gbrg_NoError",
      "brgEnable", "brgDisable", "brgIsEnabled",
      "brgGetMaxTexWidth", "brgGetMaxTexHeight", "brgSetMaxTexWidth", "brgSetMaxTexHeight",
      "brgSetHinstApp", "brgSetHWndPlatform", "brgSetHWndPreview", "brgGetHWndPlatform",
      "brgGetHWndPreview", "brgSetHwndOGL", "brgSetHdcWindow", "brgGetHdcWindow",
      "brgSetWidthInput", "brgGetWidthInput", "brgSetHeightInput", "brgGetHeightInput",
      "brgSethViewOffset", "brgGethViewOffset", "brgSetvViewOffset", "brgGetvViewOffset",
      "brgSetRowLengthInput", "brgGetRowLengthInput", "brgSetRowLengthOutput",
      "brgGetRowLengthOutput", "brgSetpInput", "brgGetpInput",
      "brgInitOGLRendering", "brgGetGLHDC", "brgGetGLRndCtx", "brgSetCurrentContext",
      "brgSetNullContext", "brgEnterCriticalSection", "brgLeaveCriticalSection",
      "brgDestroyOGL", "brgRestartGPU",
      "brgResizeViewing", "brgDisplayFullSizeImage", "brgSwapBuffer", "brgClearBuffer",
      "brgFinish", "brgTexEnvf_Replace",
      "brgGetTextureName", "brgUpdateInImageTexture", "brgReadBackFrameBuffer",
      "brgSelectCircleSpreadETexs", "brgSelectNonCircleSpreadETexs", "brgInitETexCache",
      "brgBuildETexID", "brgMatchETexID", "brgGetNumOfMatchedETex", "brgSetMaxIndexOfETex",
      "brgGetMaxIndexOfETex", "brgGetAnUnusedETexNum", "brgSetETexID", "brgUseETexNum",
      "brgAgeAllETexLists"};
  const auto symbols = DefinedDynamicSymbols(std::string(HC_PLUGIN_DIR) + "/libglbridge.so");
  std::set<std::string> names;
  // The values are dropped here; the set gives the sorted order that set_difference needs on both
  // sides.
  for (const auto& [name, value] : symbols) names.insert(name);

  std::vector<std::string> missing, extra;
  std::set_difference(expected.begin(), expected.end(), names.begin(), names.end(),
                      std::back_inserter(missing));
  std::set_difference(names.begin(), names.end(), expected.begin(), expected.end(),
                      std::back_inserter(extra));
  // Both checks are EXPECT, so one run lists the missing and the surplus names together.
  EXPECT_TRUE(missing.empty()) << "missing: " << testing::PrintToString(missing);
  EXPECT_TRUE(extra.empty()) << "unexpected: " << testing::PrintToString(extra);

  // The second names are the same functions, not copies.
  ASSERT_TRUE(symbols.count("brgSetHWndPreview") && symbols.count("brgGetHWndPreview"));
  // Two names for one function share a symbol value, whereas a forwarding wrapper would have an
  // address of its own.
  EXPECT_EQ(symbols.at("brgSetHWndPreview"), symbols.at("brgSetHWndPlatform"));
  EXPECT_EQ(symbols.at("brgGetHWndPreview"), symbols.at("brgGetHWndPlatform"));
}
