// Writing a module's resource store (layout in host/modfile/ResourceStoreFormat.h).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct StoreEntry {
  uint16_t typeOrdinal;  // 0 for a named type
  std::string typeName;  // at most 8 characters; empty for an ordinal type
  uint16_t id;
  uint16_t language;
  std::vector<uint8_t> data;
};

// The store's bytes: header, directory, then each entry's data on a multiple of 4.
std::vector<uint8_t> BuildResourceStore(const std::vector<StoreEntry>& entries);
