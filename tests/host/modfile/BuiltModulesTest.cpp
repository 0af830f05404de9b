// The resources of the modules the build made, read from their files, and
// of the resource files the platform's resource compiler made from their
// scripts: each holds its module's property list, and the Brio edition's
// also its About box's dialog and bitmap.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "host/modfile/ModuleFile.h"
#include "host/modfile/PiplList.h"
#include "host/sim/HostSim.h"
#include "host/win32/DialogTemplate.h"
#include "resources/BuildPipl.h"
#include "resources/ModuleProperties.h"
#include "resources/ModuleResources.h"

namespace {

using Bytes = std::vector<uint8_t>;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return U16(p) | static_cast<uint32_t>(U16(p + 2)) << 16; }

// One entry of a compiled resource file.
struct ResEntry {
  uint16_t typeOrdinal = 0;  // 0 when the type is named
  std::string typeName;      // ASCII of the UTF-16 name
  uint16_t id = 0;
  uint16_t language = 0;
  Bytes data;
};

// A resource file: entries of a data size, a header size, the type and the
// name (an ordinal after 0xFFFF, or a NUL-terminated UTF-16 text), four
// header fields, then the data, each entry on a multiple of 4. False when
// the file does not parse whole.
bool ParseResFile(const Bytes& f, std::vector<ResEntry>* entries) {
  size_t at = 0;
  while (at < f.size()) {
    if (f.size() - at < 32) return false;
    const uint32_t dataSize = U32(&f[at]), headerSize = U32(&f[at + 4]);
    if (headerSize < 32 || headerSize > f.size() - at || dataSize > f.size() - at - headerSize)
      return false;
    size_t p = at + 8;
    const size_t headerEnd = at + headerSize;
    auto nameOrOrdinal = [&](uint16_t* ordinal, std::string* name) {
      if (p + 2 > headerEnd) return false;
      if (U16(&f[p]) == 0xFFFF) {
        if (p + 4 > headerEnd) return false;
        *ordinal = U16(&f[p + 2]);
        p += 4;
        return true;
      }
      for (; p + 2 <= headerEnd; p += 2) {
        const uint16_t c = U16(&f[p]);
        if (c == 0) {
          p += 2;
          return true;
        }
        *name += static_cast<char>(c);
      }
      return false;
    };
    ResEntry e;
    std::string entryName;
    if (!nameOrOrdinal(&e.typeOrdinal, &e.typeName) || !nameOrOrdinal(&e.id, &entryName))
      return false;
    p = (p + 3) / 4 * 4;
    if (p + 16 > headerEnd) return false;
    e.language = U16(&f[p + 6]);
    e.data.assign(f.begin() + static_cast<long>(headerEnd),
                  f.begin() + static_cast<long>(headerEnd + dataSize));
    if (dataSize != 0 || e.typeOrdinal != 0 || !e.typeName.empty()) entries->push_back(e);
    at = (headerEnd + dataSize + 3) / 4 * 4;
  }
  return true;
}

Bytes ReadFile(const std::string& path) {
  Bytes b;
  std::string error;
  EXPECT_TRUE(ReadModuleFileBytes(path, &b, &error)) << error;
  return b;
}

// A module's resources read from its file.
struct ModuleFileResources {
  Bytes file;
  ModuleResources resources;
  Bytes Data(const ModuleResource* r) const {
    if (!r) return {};
    return Bytes(file.begin() + static_cast<long>(r->offset),
                 file.begin() + static_cast<long>(r->offset + r->size));
  }
};

ModuleFileResources ReadModule(const std::string& module) {
  ModuleFileResources m;
  m.file = ReadFile(std::string(HC_PLUGIN_DIR) + "/" + module + ".so");
  m.resources = ReadModuleResources(m.file);
  return m;
}

const ResEntry* FindRes(const std::vector<ResEntry>& entries, uint16_t ordinal,
                        const std::string& name, uint16_t id) {
  for (const ResEntry& e : entries)
    if (e.typeOrdinal == ordinal && e.typeName == name && e.id == id) return &e;
  return nullptr;
}

// The dialog's fields that a box shows, as text, for comparing two templates.
std::string DialogText(const Bytes& t) {
  HcDialogTemplate d;
  if (!HcParseDialogTemplate(t.data(), static_cast<uint32_t>(t.size()), &d)) return "(no dialog)";
  std::string s = std::to_string(d.style) + " " + std::to_string(d.x) + "," + std::to_string(d.y) +
                  " " + std::to_string(d.cx) + "x" + std::to_string(d.cy) + " " + d.fontName + " " +
                  std::to_string(d.fontPoints);
  for (int32_t i = 0; i < d.itemCount; ++i) {
    const HcDialogItem& item = d.items[i];
    s += " | " + std::to_string(item.style) + " id " + std::to_string(item.id) + " class " +
         std::to_string(item.classOrdinal) + " " + std::to_string(item.x) + "," +
         std::to_string(item.y) + " " + std::to_string(item.cx) + "x" + std::to_string(item.cy) +
         " '" + item.title + "' " + std::to_string(item.titleOrdinal);
  }
  return s;
}

// The product modules the build makes, each a row of the property table.
std::vector<ModuleProperties> BuiltModules() {
  std::vector<ModuleProperties> rows;
  const std::string list = HC_PRODUCT_MODULES;
  for (size_t at = 0; at < list.size();) {
    const size_t end = std::min(list.find(',', at), list.size());
    const std::string module = list.substr(at, end - at);
    const ModuleProperties* m = FindModuleProperties(module);
    EXPECT_NE(m, nullptr) << module << " is built but has no row of properties";
    if (m) rows.push_back(*m);
    at = end + 1;
  }
  return rows;
}

TEST(BuiltModules, EveryModuleOfTheTableIsBuilt) {
  std::vector<std::string> built, table;
  for (const ModuleProperties& m : BuiltModules()) built.push_back(m.module);
  for (const ModuleProperties& m : AllModuleProperties()) table.push_back(m.module);
  std::sort(built.begin(), built.end());
  std::sort(table.begin(), table.end());
  EXPECT_EQ(built, table);
}

TEST(BuiltModules, EachCarriesItsPropertyListAndNothingElse) {
  for (const ModuleProperties& m : BuiltModules()) {
    const ModuleFileResources file = ReadModule(m.module);
    ASSERT_EQ(file.resources.error, ModuleFileError::kNone)
        << m.module << ": " << file.resources.message;
    EXPECT_EQ(file.Data(FindModuleResource(file.resources, "PIPL", 128, 1033)), BuildPipl(m))
        << m.module;
    EXPECT_EQ(file.resources.entries.size(), m.aboutBox ? 3u : 1u) << m.module;
  }
}

TEST(BuiltModules, ResourceFilesHoldTheSameResources) {
  for (const ModuleProperties& m : BuiltModules()) {
    std::vector<ResEntry> entries;
    ASSERT_TRUE(
        ParseResFile(ReadFile(std::string(HC_PLUGIN_DIR) + "/" + m.module + ".res"), &entries))
        << m.module;
    const ResEntry* pipl = FindRes(entries, 0, "PIPL", 128);
    ASSERT_NE(pipl, nullptr) << m.module;
    EXPECT_EQ(pipl->language, 1033);
    EXPECT_EQ(pipl->data, BuildPipl(m)) << m.module;
    EXPECT_EQ(entries.size(), m.aboutBox ? 3u : 1u) << m.module;
  }
}

// What a host reads from the file without loading the module is what the
// module reports to it once loaded.
TEST(BuiltModules, PropertyListVersionAndFlagsAreWhatGlobalSetupReports) {
  for (const ModuleProperties& m : BuiltModules()) {
    const ModuleFileResources file = ReadModule(m.module);
    const PiplList list =
        DecodePipl(file.Data(FindModuleResource(file.resources, "PIPL", 128, 1033)));
    const PiplProperty* version = FindPiplProperty(list, "eVER");
    const PiplProperty* flags = FindPiplProperty(list, "eGLO");
    ASSERT_TRUE(version && flags && version->data.size() == 4 && flags->data.size() == 4)
        << m.module;
    HostSim sim;
    std::string error;
    ASSERT_TRUE(sim.LoadModule(std::string(HC_PLUGIN_DIR) + "/" + m.module + ".so", &error))
        << error;
    ASSERT_EQ(sim.GlobalSetup(), kHostErrNone) << m.module;
    EXPECT_EQ(sim.Out().version, U32(version->data.data())) << m.module;
    EXPECT_EQ(static_cast<uint32_t>(sim.LastGlobalSetupFlags()), U32(flags->data.data()))
        << m.module;
    sim.GlobalSetdown();
  }
}

TEST(BuiltModules, BrioResourceFileHoldsTheModulesAboutBox) {
  std::vector<ResEntry> entries;
  ASSERT_TRUE(ParseResFile(ReadFile(HC_PLUGIN_DIR "/HalocraftBrio.res"), &entries));
  const ModuleFileResources module = ReadModule("HalocraftBrio");
  const ResEntry* bitmap = FindRes(entries, kResourceTypeBitmap, "", 113);
  const ResEntry* dialog = FindRes(entries, kResourceTypeDialog, "", 120);
  ASSERT_NE(bitmap, nullptr);
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(bitmap->language, 1033);
  EXPECT_EQ(dialog->language, 1033);
  const Bytes ownBitmap =
      module.Data(FindModuleResource(module.resources, kResourceTypeBitmap, 113));
  ASSERT_EQ(ownBitmap.size(), 40u + 340u * 260u * 3u);
  EXPECT_TRUE(bitmap->data == ownBitmap) << "the bitmaps differ";
  const Bytes ownDialog =
      module.Data(FindModuleResource(module.resources, kResourceTypeDialog, 120));
  EXPECT_EQ(DialogText(dialog->data), DialogText(ownDialog));
  EXPECT_NE(DialogText(ownDialog).find("1073741825 id 1 class 128 230,122 50x14 'OK'"),
            std::string::npos)
      << DialogText(ownDialog);  // the hidden default button, 0x40000001
}

}  // namespace
