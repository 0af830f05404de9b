// Writing a resource store: the directory first, then the data.
#include <cstring>
#include <stdexcept>

#include "host/modfile/ResourceStoreFormat.h"
#include "resources/ResourceStore.h"

namespace {
// Serialises resource entries into one byte block, with integers low byte first.
// BuildResourceStore works out each data offset while writing the directory, then appends the data
// in the same order with the same rounding, which keeps the offsets true.
void Put16(std::vector<uint8_t>& b, uint16_t v) {
  b.push_back(static_cast<uint8_t>(v));
  b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v) {
  Put16(b, static_cast<uint16_t>(v));
  Put16(b, static_cast<uint16_t>(v >> 16));
}
}  // namespace

std::vector<uint8_t> BuildResourceStore(const std::vector<StoreEntry>& entries) {
  std::vector<uint8_t> b(kResourceStoreMagic, kResourceStoreMagic + 4);
  Put32(b, kResourceStoreVersion);
  Put32(b, static_cast<uint32_t>(entries.size()));
  uint64_t offset = kResourceStoreHeaderSize + uint64_t{kResourceEntrySize} * entries.size();
  for (const StoreEntry& e : entries) {
    if (e.typeName.size() > kResourceTypeNameSize)
      throw std::invalid_argument("resource type name longer than 8 characters: " + e.typeName);
    Put16(b, e.typeOrdinal);
    Put16(b, e.id);
    Put16(b, e.language);
    Put16(b, 0);
    // Zero-filled first, so a shorter name is padded; a name of full length has no terminator.
    char name[kResourceTypeNameSize] = {};
    std::memcpy(name, e.typeName.data(), e.typeName.size());
    b.insert(b.end(), name, name + kResourceTypeNameSize);
    Put32(b, static_cast<uint32_t>(offset));
    Put32(b, static_cast<uint32_t>(e.data.size()));
    // Rounds up as the padding below does: data at 60 with 5 bytes ends at 65, so the next starts
    // at 68.
    offset = (offset + e.data.size() + 3) / 4 * 4;
    if (offset > UINT32_MAX) throw std::length_error("resource store larger than 4 GB");
  }
  for (const StoreEntry& e : entries) {
    b.insert(b.end(), e.data.begin(), e.data.end());
    while (b.size() % 4) b.push_back(0);
  }
  return b;
}
