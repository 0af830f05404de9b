#include "ElfImage.h"

#include <cstdio>
#include <cstring>

namespace {
void Put(std::vector<uint8_t>& b, size_t at, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i)
    b[at + static_cast<size_t>(i)] = static_cast<uint8_t>(v >> (8 * i));
}
}  // namespace

std::vector<uint8_t> MakeElfImage(const std::string& sectionName, const std::vector<uint8_t>& data,
                                  ElfImageLayout* layout) {
  const std::string names = std::string("\0", 1) + sectionName + '\0' + ".shstrtab" + '\0';
  const size_t dataAt = 64;
  const size_t namesAt = dataAt + data.size();
  size_t tableAt = namesAt + names.size();
  tableAt = (tableAt + 7) / 8 * 8;
  std::vector<uint8_t> f(tableAt + 3 * 64, 0);
  std::memcpy(f.data(),
              "\x7F"
              "ELF",
              4);
  f[4] = 2;             // 64-bit
  f[5] = 1;             // little-endian
  f[6] = 1;             // version
  Put(f, 0x10, 3, 2);   // shared object
  Put(f, 0x12, 62, 2);  // x86-64
  Put(f, 0x14, 1, 4);
  Put(f, 0x28, tableAt, 8);
  Put(f, 0x34, 64, 2);  // header size
  Put(f, 0x3A, 64, 2);  // section header size
  Put(f, 0x3C, 3, 2);   // sections
  Put(f, 0x3E, 2, 2);   // section names index
  std::memcpy(f.data() + dataAt, data.data(), data.size());
  std::memcpy(f.data() + namesAt, names.data(), names.size());
  const size_t named = tableAt + 64, namesHeader = tableAt + 128;
  Put(f, named, 1, 4);      // name offset
  Put(f, named + 4, 1, 4);  // PROGBITS
  Put(f, named + 8, 2, 8);  // allocated
  Put(f, named + 0x18, dataAt, 8);
  Put(f, named + 0x20, data.size(), 8);
  Put(f, namesHeader, 2 + sectionName.size(), 4);
  Put(f, namesHeader + 4, 3, 4);  // STRTAB
  Put(f, namesHeader + 0x18, namesAt, 8);
  Put(f, namesHeader + 0x20, names.size(), 8);
  if (layout) *layout = {dataAt, tableAt, named, namesHeader};
  return f;
}

bool WriteTestFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return std::fclose(f) == 0 && ok;
}
