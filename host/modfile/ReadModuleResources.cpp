// The ELF section table, the resource section and the store's directory, each
// checked against the bytes that hold it.
#include <cstring>

#include "host/modfile/ModuleFile.h"
#include "host/modfile/ResourceStoreFormat.h"

namespace {

// Finds a module's resources in two stages. FindResourceSection checks the ELF header and the
// section table and looks the section up by name; ReadModuleResources then checks the store header
// and walks its directory. Offsets and sizes taken from the file are tested against the bytes that
// hold them before they are used. A failure at either stage returns a fresh result with an error
// and no entries, so a caller never gets a partial directory.
constexpr uint64_t kElfHeaderSize = 64;
constexpr uint64_t kSectionHeaderSize = 64;
constexpr uint16_t kSectionIndexExtended = 0xFFFF;
// A section of this type takes up no bytes in the file, so its offset and size must not be used to
// read from it.
constexpr uint32_t kSectionNoBits = 8;

uint16_t U16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }
uint32_t U32(const uint8_t* p) { return U16(p) | static_cast<uint32_t>(U16(p + 2)) << 16; }
uint64_t U64(const uint8_t* p) { return U32(p) | static_cast<uint64_t>(U32(p + 4)) << 32; }

// Whether [offset, offset + size) lies within a buffer of `total` bytes.
bool Within(uint64_t offset, uint64_t size, uint64_t total) {
  // The first test keeps the subtraction from wrapping, and offset + size is never formed, since
  // it could overflow. With a total of 100, offset 90 and size 20 fail because only 10 bytes
  // remain.
  return offset <= total && size <= total - offset;
}

ModuleResources Failed(ModuleFileError error, std::string message) {
  ModuleResources r;
  r.error = error;
  r.message = std::move(message);
  return r;
}

struct Section {
  uint64_t offset, size;
};

// Finds the resource section. On success *found holds its place in the file.
ModuleResources FindResourceSection(std::span<const uint8_t> file, Section* found) {
  const uint8_t* f = file.data();
  const uint64_t n = file.size();
  if (n < 4 || std::memcmp(f,
                           "\x7F"
                           "ELF",
                           4) != 0)
    return Failed(ModuleFileError::kNotElf, "not an ELF file");
  if (n < kElfHeaderSize) return Failed(ModuleFileError::kNotElf, "ELF header truncated");
  // Byte 4 is the file class, 2 for 64-bit, and byte 5 the byte order, 1 for little-endian. The
  // field offsets below hold only for the 64-bit layout.
  if (f[4] != 2 || f[5] != 1)
    return Failed(ModuleFileError::kUnsupported, "not a 64-bit little-endian ELF file");
  const uint64_t tableOffset = U64(f + 0x28);
  const uint16_t entrySize = U16(f + 0x3A);
  const uint16_t count = U16(f + 0x3C);
  const uint16_t namesIndex = U16(f + 0x3E);
  // ELF writes a count of zero when the real count is too large for the field and is kept in the
  // first section header instead. With no table offset either, there are no sections.
  if (count == 0) {
    if (tableOffset != 0)
      return Failed(ModuleFileError::kUnsupported, "extended section numbering");
    return Failed(ModuleFileError::kNoResources, "no section table");
  }
  if (entrySize != kSectionHeaderSize)
    return Failed(ModuleFileError::kBadSections, "section headers of an unknown size");
  if (!Within(tableOffset, uint64_t{count} * kSectionHeaderSize, n))
    return Failed(ModuleFileError::kBadSections, "section table past the end of the file");
  if (namesIndex == kSectionIndexExtended)
    return Failed(ModuleFileError::kUnsupported, "extended section numbering");
  if (namesIndex >= count)
    return Failed(ModuleFileError::kBadSections, "section names index out of range");

  // Valid for i below count, as the whole table was found to lie within the file.
  auto header = [&](uint64_t i) { return f + tableOffset + i * kSectionHeaderSize; };
  const uint8_t* names = header(namesIndex);
  // In a section header, 0x18 holds the file offset and 0x20 the size.
  const uint64_t namesOffset = U64(names + 0x18), namesSize = U64(names + 0x20);
  if (U32(names + 4) == kSectionNoBits || !Within(namesOffset, namesSize, n))
    return Failed(ModuleFileError::kBadSections, "section names past the end of the file");

  // Comparing the NUL too makes the match exact: 14 bytes for the 13 characters, so a longer name
  // with the same beginning does not match.
  constexpr uint64_t kWanted = sizeof kResourceSectionName;  // with its NUL
  for (uint64_t i = 0; i < count; ++i) {
    const uint8_t* h = header(i);
    const uint64_t nameAt = U32(h);
    // A name too near the end of the table to hold the wanted one cannot match, so it is skipped
    // and not treated as damage.
    if (nameAt >= namesSize || kWanted > namesSize - nameAt) continue;
    if (std::memcmp(f + namesOffset + nameAt, kResourceSectionName, kWanted) != 0) continue;
    const Section s{U64(h + 0x18), U64(h + 0x20)};
    if (U32(h + 4) == kSectionNoBits || !Within(s.offset, s.size, n))
      return Failed(ModuleFileError::kBadStore, "resource section past the end of the file");
    *found = s;
    return {};
  }
  return Failed(ModuleFileError::kNoResources, "no resource section");
}

}  // namespace

ModuleResources ReadModuleResources(std::span<const uint8_t> file) {
  Section section{};
  ModuleResources r = FindResourceSection(file, &section);
  if (r.error != ModuleFileError::kNone) return r;

  const uint8_t* s = file.data() + section.offset;
  const uint64_t size = section.size;
  // The size test must come first: it keeps memcmp within the section and the subtraction below
  // from wrapping.
  if (size < kResourceStoreHeaderSize || std::memcmp(s, kResourceStoreMagic, 4) != 0)
    return Failed(ModuleFileError::kBadStore, "resource section without a store header");
  if (U32(s + 4) != kResourceStoreVersion)
    return Failed(ModuleFileError::kBadStore,
                  "resource store of unknown version " + std::to_string(U32(s + 4)));
  const uint32_t count = U32(s + 8);
  // The product is formed in 64 bits, where it cannot overflow. A section of 60 bytes has room for
  // (60 - 12) / 24 = 2 entries. The test also comes before reserve, so that a damaged count cannot
  // demand a huge allocation.
  if (uint64_t{count} * kResourceEntrySize > size - kResourceStoreHeaderSize)
    return Failed(ModuleFileError::kBadStore, "resource directory of " + std::to_string(count) +
                                                  " entries does not fit in its section of " +
                                                  std::to_string(size) + " bytes");
  r.entries.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    const uint8_t* e = s + kResourceStoreHeaderSize + uint64_t{i} * kResourceEntrySize;
    ModuleResource res;
    res.typeOrdinal = U16(e);
    res.id = U16(e + 2);
    res.language = U16(e + 4);
    const char* name = reinterpret_cast<const char*>(e + 8);
    // A name of the full 8 characters has no NUL after it, so the length is bounded by the field.
    res.typeName.assign(name, strnlen(name, kResourceTypeNameSize));
    const uint32_t offset = U32(e + 16);
    res.size = U32(e + 20);
    if (!Within(offset, res.size, size))
      return Failed(ModuleFileError::kBadStore,
                    "resource " + std::to_string(i) + " lies past the end of its section");
    // Exactly one of ordinal and name must be set. The two sides are equal when both are missing
    // and when both are present.
    if ((res.typeOrdinal == 0) == res.typeName.empty())
      return Failed(ModuleFileError::kBadStore,
                    "resource " + std::to_string(i) + " has no type, or two");
    // The directory counts from the start of the section; callers get an offset from the start of
    // the file.
    res.offset = section.offset + offset;
    r.entries.push_back(std::move(res));
  }
  return r;
}

const ModuleResource* FindModuleResource(const ModuleResources& resources,
                                         std::string_view typeName, uint16_t id,
                                         uint16_t language) {
  // The first match in stored order wins when entries are repeated.
  for (const ModuleResource& e : resources.entries)
    if (e.typeOrdinal == 0 && e.typeName == typeName && e.id == id && e.language == language)
      return &e;
  return nullptr;
}

const ModuleResource* FindModuleResource(const ModuleResources& resources, uint16_t typeOrdinal,
                                         uint16_t id) {
  // Ordinal 0 marks a named type, so a search for 0 finds nothing instead of matching a named
  // entry.
  for (const ModuleResource& e : resources.entries)
    if (typeOrdinal != 0 && e.typeOrdinal == typeOrdinal && e.id == id) return &e;
  return nullptr;
}
