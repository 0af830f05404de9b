// Small ELF files for the tests of the module-file reader: a 64-bit
// little-endian header and a section table with one named section.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Where the parts of an image lie, for tests that damage them.
struct ElfImageLayout {
  size_t sectionOffset;  // the named section's data
  size_t tableOffset;    // the section table
  size_t namedHeader;    // the named section's header
  size_t namesHeader;    // the section-names section's header
};

// An ELF file holding `data` in a section called `sectionName` (64-bit,
// little-endian, sections: none, the named one, the section names).
std::vector<uint8_t> MakeElfImage(const std::string& sectionName, const std::vector<uint8_t>& data,
                                  ElfImageLayout* layout = nullptr);

// Writes bytes to a file; false when it cannot.
bool WriteTestFile(const std::string& path, const std::vector<uint8_t>& bytes);
