// The module-file reader over small ELF images: a sound store is found
// whole; damaged files, section tables and stores get a clear error and are
// never read past their end, also under random damage.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "host/modfile/ModuleFile.h"
#include "host/modfile/ResourceStoreFormat.h"
#include "resources/ResourceStore.h"
#include "ElfImage.h"

namespace {

// Writes the low 32 bits of v little-endian, whatever the byte order of the machine running the
// test, and drops the rest. Nothing is bounds-checked: at + 4 must not exceed the size of b.
void Set32(std::vector<uint8_t>& b, size_t at, uint64_t v) {
  for (int i = 0; i < 4; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}
void Set64(std::vector<uint8_t>& b, size_t at, uint64_t v) {
  for (int i = 0; i < 8; ++i) b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}

// Named and numbered types are both here, and the data sizes 6, 3 and 0 cover lengths that need
// fill as well as an empty resource. The tests below rely on the order and on there being three
// entries.
const std::vector<StoreEntry> kEntries = {
    {0, "PIPL", 128, 1033, {1, 2, 3, 4, 5, 6}},
    {5, "", 120, 1033, {7, 8, 9}},
    {2, "", 113, 1033, {}},
};

// Pass a layout to learn where the headers and the store ended up; the damage tests need those
// offsets.
std::vector<uint8_t> SoundImage(ElfImageLayout* layout = nullptr) {
  return MakeElfImage(kResourceSectionName, BuildResourceStore(kEntries), layout);
}

// Every entry the reader gives lies inside the file.
void ExpectEntriesInside(const ModuleResources& r, size_t fileSize, const std::string& what) {
  for (const ModuleResource& e : r.entries) {
    EXPECT_LE(e.offset, fileSize) << what;
    // Comparing with the room left behind the offset avoids the sum offset + size, which could
    // wrap round and look small. If the offset itself is past the end, the check above has already
    // failed.
    EXPECT_LE(e.size, fileSize - e.offset) << what;
  }
}

TEST(ModuleFile, FindsEveryResourceOfASoundStore) {
  const std::vector<uint8_t> file = SoundImage();
  const ModuleResources r = ReadModuleResources(file);
  ASSERT_EQ(r.error, ModuleFileError::kNone) << r.message;
  ASSERT_EQ(r.entries.size(), kEntries.size());
  for (size_t i = 0; i < kEntries.size(); ++i) {
    const ModuleResource& e = r.entries[i];
    EXPECT_EQ(e.typeOrdinal, kEntries[i].typeOrdinal);
    EXPECT_EQ(e.typeName, kEntries[i].typeName);
    EXPECT_EQ(e.id, kEntries[i].id);
    EXPECT_EQ(e.language, 1033);
    // The offset counts from the start of the file, not of the store.
    EXPECT_EQ(e.offset % 4, 0u);
    EXPECT_EQ(std::vector<uint8_t>(file.begin() + static_cast<long>(e.offset),
                                   file.begin() + static_cast<long>(e.offset + e.size)),
              kEntries[i].data);
  }
  // The lookup returns a pointer into r.entries, so addresses can be compared, and r must outlive
  // the result.
  EXPECT_EQ(FindModuleResource(r, "PIPL", 128, 1033), &r.entries[0]);
  EXPECT_EQ(FindModuleResource(r, "PIPL", 128, 1031), nullptr);
  EXPECT_EQ(FindModuleResource(r, 5, 120), &r.entries[1]);
  // The id 113 exists, but under type 2, so a match on the id alone would fail here.
  EXPECT_EQ(FindModuleResource(r, 5, 113), nullptr);
}

TEST(ModuleFile, DamagedFilesGetAClearError) {
  ElfImageLayout at{};
  const std::vector<uint8_t> sound = SoundImage(&at);
  // The store is laid out as 4 bytes of magic, the version at 4, the count at 8, then 24-byte
  // entries from 12. Within an entry the type ordinal is at 0, the name at 8, the data offset at
  // 16 and the data size at 20.
  const size_t store = at.sectionOffset;
  struct Case {
    const char* what;
    std::vector<uint8_t> file;
    ModuleFileError error;
    const char* message;
  };
  std::vector<Case> cases;
  // Works on a fresh copy each time, so a case carries its own damage alone. The message is only a
  // part of the text the reader must give.
  auto damaged = [&](const char* what, ModuleFileError error, const char* message, auto&& damage) {
    std::vector<uint8_t> f = sound;
    damage(f);
    cases.push_back({what, std::move(f), error, message});
  };
  cases.push_back({"empty", {}, ModuleFileError::kNotElf, "not an ELF file"});
  cases.push_back({"text", {'j', 'u', 'n', 'k'}, ModuleFileError::kNotElf, "not an ELF file"});
  cases.push_back({"header cut", std::vector<uint8_t>(sound.begin(), sound.begin() + 40),
                   ModuleFileError::kNotElf, "truncated"});
  damaged("32-bit", ModuleFileError::kUnsupported, "64-bit", [](auto& f) { f[4] = 1; });
  damaged("big-endian", ModuleFileError::kUnsupported, "little-endian", [](auto& f) { f[5] = 2; });
  damaged("no sections", ModuleFileError::kNoResources, "no section table", [](auto& f) {
    Set64(f, 0x28, 0);
    f[0x3C] = f[0x3D] = 0;
  });
  // The last 100 bytes hold one 64-byte section header but not two, so the table starts inside the
  // file and ends outside it.
  damaged("section table past the end", ModuleFileError::kBadSections, "past the end",
          [](auto& f) { Set64(f, 0x28, f.size() - 100); });
  // Adding the table's length to this offset wraps past zero, so a check on the plain sum would
  // accept it.
  damaged("huge section table offset", ModuleFileError::kBadSections, "past the end",
          [](auto& f) { Set64(f, 0x28, ~uint64_t{0} - 8); });
  damaged("odd section header size", ModuleFileError::kBadSections, "unknown size",
          [](auto& f) { f[0x3A] = 40; });
  damaged("names index out of range", ModuleFileError::kBadSections, "out of range",
          [](auto& f) { f[0x3E] = 7; });
  damaged("names past the end", ModuleFileError::kBadSections, "names past the end",
          [&](auto& f) { Set64(f, at.namesHeader + 0x20, 1u << 30); });
  // Relies on the section names following directly behind the store, so that this byte is a letter
  // of a name.
  damaged("another section name", ModuleFileError::kNoResources, "no resource section",
          [&](auto& f) { f[at.sectionOffset + BuildResourceStore(kEntries).size() + 2] = 'x'; });
  damaged("name offset past the names", ModuleFileError::kNoResources, "no resource section",
          [&](auto& f) { Set32(f, at.namedHeader, 0xFFFFFFF0u); });
  // A size equal to the whole file is too long for any section that does not start at 0.
  damaged("resource section past the end", ModuleFileError::kBadStore, "past the end",
          [&](auto& f) { Set64(f, at.namedHeader + 0x20, f.size()); });
  damaged("resource section offset wraps", ModuleFileError::kBadStore, "past the end",
          [&](auto& f) { Set64(f, at.namedHeader + 0x18, ~uint64_t{0} - 3); });
  damaged("section shorter than a store header", ModuleFileError::kBadStore, "store header",
          [&](auto& f) { Set64(f, at.namedHeader + 0x20, 8); });
  damaged("bad magic", ModuleFileError::kBadStore, "store header",
          [&](auto& f) { f[store] = 'X'; });
  damaged("unknown version", ModuleFileError::kBadStore, "unknown version 9",
          [&](auto& f) { f[store + 4] = 9; });
  damaged("huge count", ModuleFileError::kBadStore, "does not fit",
          [&](auto& f) { Set32(f, store + 8, 0xFFFFFFFFu); });
  // Four entries need 12 + 4 * 24 = 108 bytes. Three end at 84, and the few data bytes behind them
  // do not fill another 24.
  damaged("count one too many", ModuleFileError::kBadStore, "does not fit",
          [&](auto& f) { Set32(f, store + 8, 4); });
  damaged("offset past the end", ModuleFileError::kBadStore, "resource 1 lies past",
          [&](auto& f) { Set32(f, store + 12 + 24 + 16, 0x7FFFFFF0u); });
  damaged("size past the end", ModuleFileError::kBadStore, "resource 0 lies past",
          [&](auto& f) { Set32(f, store + 12 + 20, 0xFFFFFFFFu); });
  // Entry 1 starts at 12 + 24 = 36, where its type ordinal 5 is cleared; its name field is zeroed
  // too, so neither form of type remains.
  damaged("neither ordinal nor name", ModuleFileError::kBadStore, "no type",
          [&](auto& f) { std::memset(f.data() + store + 12 + 24 + 8, 0, 8), f[store + 36] = 0; });
  for (const Case& c : cases) {
    const ModuleResources r = ReadModuleResources(c.file);
    EXPECT_EQ(r.error, c.error) << c.what << ": " << r.message;
    EXPECT_NE(r.message.find(c.message), std::string::npos) << c.what << ": " << r.message;
    // A refused file gives no entries at all, not even those before the damaged one.
    EXPECT_TRUE(r.entries.empty()) << c.what;
  }
}

TEST(ModuleFile, EveryTruncationIsRefusedOrStillWhole) {
  const std::vector<uint8_t> sound = SoundImage();
  for (size_t n = 0; n < sound.size(); ++n) {
    // A new vector of n bytes, not a shortened copy, so the bytes behind the cut are not left in
    // its memory.
    const std::vector<uint8_t> cut(sound.begin(), sound.begin() + static_cast<long>(n));
    const ModuleResources r = ReadModuleResources(cut);
    // The section table is at the end: no cut leaves it whole.
    EXPECT_NE(r.error, ModuleFileError::kNone) << n;
  }
}

// Random damage of a few bytes anywhere: the reader answers, and whatever it
// accepts lies inside the file.
TEST(ModuleFile, RandomDamageNeverReadsOutside) {
  ElfImageLayout at{};
  const std::vector<uint8_t> sound = SoundImage(&at);
  // The fixed seed gives the same damage on every run, so the round number in a failure is enough
  // to repeat it.
  std::mt19937 random(1234);
  const uint8_t values[] = {0x00, 0x01, 0x7F, 0x80, 0xFF};
  int accepted = 0;
  for (int round = 0; round < 4000; ++round) {
    std::vector<uint8_t> f = sound;
    const int changes = 1 + static_cast<int>(random() % 4);
    for (int i = 0; i < changes; ++i) {
      // Half the changes hit the headers and the store's directory, where
      // damage matters most.
      size_t where = random() % f.size();
      if (random() % 2) {
        // The ranges are the ELF header from the section table offset to its end, the two 64-byte
        // section headers, and the store's header with its directory, 12 + 3 * 24 = 84 bytes. The
        // 84 must change with the number of entries.
        const size_t spots[] = {0x28 + random() % 24, at.namedHeader + random() % 64,
                                at.namesHeader + random() % 64, at.sectionOffset + random() % 84};
        where = spots[random() % 4];
      }
      f[where] = random() % 2 ? values[random() % 5] : static_cast<uint8_t>(random());
    }
    // About one round in eight is also cut short. This comes after the byte changes, whose
    // positions are chosen for the full length.
    if (random() % 8 == 0) f.resize(random() % f.size());
    const ModuleResources r = ReadModuleResources(f);
    if (r.error == ModuleFileError::kNone) {
      ++accepted;
    } else {
      EXPECT_FALSE(r.message.empty());
    }
    ExpectEntriesInside(r, f.size(), "round " + std::to_string(round));
  }
  EXPECT_GT(accepted, 0);  // some damage (to data bytes) leaves the store readable
}

}  // namespace
