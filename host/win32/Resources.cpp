// Module resources, read from the module files.
#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "host/modfile/ModuleFile.h"
#include "host/win32/Win32.h"

namespace {

// One module file's bytes and the resources found in it.
struct ModuleFile {
  std::vector<uint8_t> bytes;
  std::vector<HcResource> resources;
};

std::unique_ptr<ModuleFile> OpenModuleFile(const std::string& path) {
  auto m = std::make_unique<ModuleFile>();
  std::string error;
  if (!ReadModuleFileBytes(path, &m->bytes, &error)) return nullptr;
  const ModuleResources found = ReadModuleResources(m->bytes);
  if (found.error != ModuleFileError::kNone && found.error != ModuleFileError::kNoResources)
    return nullptr;
  for (const ModuleResource& r : found.entries)
    if (r.typeOrdinal != 0)  // the named types (the property list) are the host's
      m->resources.push_back({r.typeOrdinal, r.id, m->bytes.data() + r.offset, r.size});
  return m;
}

// Loaded modules by file, read on first use.
std::map<std::string, std::unique_ptr<ModuleFile>>& LoadedFiles() {
  static std::map<std::string, std::unique_ptr<ModuleFile>> files;
  return files;
}

// Data files opened with LoadLibraryExA; their handles are these records.
std::vector<std::unique_ptr<ModuleFile>>& DataFiles() {
  static std::vector<std::unique_ptr<ModuleFile>> files;
  return files;
}

ModuleFile* DataFile(HINSTANCE handle) {
  for (const auto& f : DataFiles())
    if (f.get() == handle) return f.get();
  return nullptr;
}

// The file of a loaded module: `instance` is the loader's handle of it (as
// the host's loader hands to the module entry), or any address inside it.
const char* LoadedModuleFile(const void* instance) {
  if (!instance) return nullptr;
  for (const link_map* m = _r_debug.r_map; m; m = m->l_next)
    if (m == instance) return m->l_name && *m->l_name ? m->l_name : nullptr;
  Dl_info info{};
  if (dladdr(instance, &info) == 0 || !info.dli_fname) return nullptr;
  return info.dli_fname;
}

ModuleFile* LoadedModuleOf(const void* instance) {
  const char* path = LoadedModuleFile(instance);
  if (!path) return nullptr;
  auto& files = LoadedFiles();
  auto it = files.find(path);
  if (it == files.end()) it = files.emplace(path, OpenModuleFile(path)).first;
  return it->second.get();
}

}  // namespace

const HcResource* HcFindResource(HINSTANCE instance, uint16_t type, uint16_t id) {
  ModuleFile* m = DataFile(instance);
  if (!m) m = LoadedModuleOf(instance);
  if (!m) return nullptr;
  for (const HcResource& r : m->resources)
    if (r.type == type && r.id == id) return &r;
  return nullptr;
}

HINSTANCE LoadLibraryExA(const char* path, void*, uint32_t flags) {
  if (!path || flags != LOAD_LIBRARY_AS_DATAFILE) return nullptr;  // only data files are opened
  std::unique_ptr<ModuleFile> m = OpenModuleFile(path);
  if (!m) return nullptr;
  DataFiles().push_back(std::move(m));
  return DataFiles().back().get();
}

BOOL FreeLibrary(HINSTANCE module) {
  auto& files = DataFiles();
  auto it =
      std::find_if(files.begin(), files.end(), [&](const auto& f) { return f.get() == module; });
  if (it == files.end()) return FALSE;
  files.erase(it);
  return TRUE;
}
