// The resource tables of the loaded modules.
#include <dlfcn.h>

#include <vector>

#include "host/win32/Win32.h"

namespace {

// Keeps the resource tables that modules register, in order of registration, and finds an entry by
// type and id. Only pointers are held, so a module must withdraw its table before its memory goes.
struct Table {
  const HcResource* entries;
  int32_t count;
};

std::vector<Table>& Tables() {
  // Built on first use, so a module may register during static initialisation.
  static std::vector<Table> tables;
  return tables;
}

const void* ModuleBase(const void* address) {
  // dladdr gives the load address of the module that holds the address, which two addresses in one
  // module share.
  Dl_info info{};
  if (!address || dladdr(address, &info) == 0) return nullptr;
  return info.dli_fbase;
}

const HcResource* Lookup(const Table& t, uint16_t type, uint16_t id) {
  for (int32_t i = 0; i < t.count; ++i)
    if (t.entries[i].type == type && t.entries[i].id == id) return &t.entries[i];
  return nullptr;
}

}  // namespace

void HcRegisterResources(const HcResource* table, int32_t count) {
  if (table && count > 0) Tables().push_back({table, count});
}

void HcUnregisterResources(const HcResource* table) {
  auto& tables = Tables();
  for (auto it = tables.begin(); it != tables.end(); ++it) {
    if (it->entries == table) {
      tables.erase(it);
      return;
    }
  }
}

const HcResource* HcFindResource(HINSTANCE instance, uint16_t type, uint16_t id) {
  const auto& tables = Tables();
  if (const void* base = ModuleBase(instance)) {
    // The first table of the instance's module settles the search, even with null; the
    // newest-first search below serves instances without one.
    for (const Table& t : tables)
      if (ModuleBase(t.entries) == base) return Lookup(t, type, id);
  }
  for (auto it = tables.rbegin(); it != tables.rend(); ++it)
    if (const HcResource* r = Lookup(*it, type, id)) return r;
  return nullptr;
}
