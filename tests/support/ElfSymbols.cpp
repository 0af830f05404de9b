#include "ElfSymbols.h"

#include <elf.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// A record at `at`, or false when it does not lie wholly inside the file.
template <typename Record>
bool ReadRecord(const std::vector<char>& file, uint64_t at, Record* out) {
  if (at > file.size() || file.size() - at < sizeof(Record)) return false;
  std::memcpy(out, file.data() + at, sizeof(Record));
  return true;
}

}  // namespace

std::map<std::string, uint64_t> DefinedDynamicSymbols(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::map<std::string, uint64_t> symbols;
  Elf64_Ehdr header;
  if (!ReadRecord(file, 0, &header)) return symbols;
  if (std::memcmp(header.e_ident, ELFMAG, SELFMAG) != 0 || header.e_ident[EI_CLASS] != ELFCLASS64)
    return symbols;
  for (uint64_t i = 0; i < header.e_shnum; ++i) {
    Elf64_Shdr table, strings;
    if (!ReadRecord(file, header.e_shoff + i * sizeof(Elf64_Shdr), &table)) break;
    if (table.sh_type != SHT_DYNSYM) continue;
    if (!ReadRecord(file, header.e_shoff + uint64_t{table.sh_link} * sizeof(Elf64_Shdr), &strings))
      continue;
    if (strings.sh_offset > file.size() || file.size() - strings.sh_offset < strings.sh_size) continue;
    for (uint64_t at = 0; at + sizeof(Elf64_Sym) <= table.sh_size; at += sizeof(Elf64_Sym)) {
      Elf64_Sym symbol;
      if (!ReadRecord(file, table.sh_offset + at, &symbol)) break;
      const int binding = ELF64_ST_BIND(symbol.st_info);
      if (symbol.st_shndx == SHN_UNDEF || (binding != STB_GLOBAL && binding != STB_WEAK)) continue;
      if (symbol.st_name >= strings.sh_size) continue;
      const char* name = file.data() + strings.sh_offset + symbol.st_name;
      symbols[std::string(name, strnlen(name, strings.sh_size - symbol.st_name))] = symbol.st_value;
    }
  }
  return symbols;
}
