// Reading a module file's resources without loading it: the file is parsed as
// an ELF shared object, its resource section is found by name and its store's
// directory is checked against the section's bounds. One reader serves the
// host stand-in, the halocraft command and the Win32 stand-in.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

enum class ModuleFileError {
  kNone = 0,
  kNotElf,       // not an ELF file
  kUnsupported,  // an ELF file of another class, byte order or section numbering
  kBadSections,  // the section table or its names lie outside the file
  kNoResources,  // a sound file without a resource section
  kBadStore,     // the resource section is damaged
};

struct ModuleResource {
  uint16_t typeOrdinal;  // 0 for a named type
  std::string typeName;  // empty for an ordinal type
  uint16_t id;
  uint16_t language;
  uint64_t offset;  // of the data, from the start of the file
  uint32_t size;
};

struct ModuleResources {
  ModuleFileError error = ModuleFileError::kNone;
  std::string message;  // what is wrong, when error is set
  std::vector<ModuleResource> entries;
};

// The resources of a module file given as its bytes. Never reads outside them.
ModuleResources ReadModuleResources(std::span<const uint8_t> file);

// An entry by type name, id and language; null when there is none.
const ModuleResource* FindModuleResource(const ModuleResources& resources,
                                         std::string_view typeName, uint16_t id, uint16_t language);
// An entry by type ordinal and id, of any language; null when there is none.
const ModuleResource* FindModuleResource(const ModuleResources& resources, uint16_t typeOrdinal,
                                         uint16_t id);

// A whole file; false with *error set when it cannot be read.
bool ReadModuleFileBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error);
