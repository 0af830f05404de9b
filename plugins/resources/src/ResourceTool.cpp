// Build step of every module of the family: writes its resource store (linked
// into the module) and its resource script (for the platform's compiler).
//   hc_resources MODULE SPLASH.bmp STORE_OUT RC_OUT
#include <cstdio>
#include <exception>
#include <string>

#include "host/modfile/ModuleFile.h"
#include "resources/ModuleResources.h"
#include "resources/ResourceStore.h"

namespace {

// True only when every byte was written and the close succeeded; an existing file is truncated at
// open, so a failure can leave it partial.
bool WriteFile(const std::string& path, const void* data, size_t size) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) return false;
  const bool ok = std::fwrite(data, 1, size, f) == size;
  // fclose comes first in the condition so the file is closed even after a short write; buffered
  // bytes may fail only at this flush.
  return std::fclose(f) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: hc_resources MODULE SPLASH.bmp STORE_OUT RC_OUT\n");
    return 2;
  }
  const std::string module = argv[1], splash = argv[2], storePath = argv[3], rcPath = argv[4];
  const ModuleProperties* m = FindModuleProperties(module);
  if (!m) {
    std::fprintf(stderr, "hc_resources: %s is no module of the family\n", module.c_str());
    return 1;
  }
  try {
    std::vector<uint8_t> splashFile;
    std::string error;
    // Without an About box the splash argument is never opened and splashFile stays empty.
    if (m->aboutBox && !ReadModuleFileBytes(splash, &splashFile, &error)) {
      std::fprintf(stderr, "hc_resources: %s\n", error.c_str());
      return 1;
    }
    // Both outputs are built in memory before either is opened, so an exception here leaves
    // earlier output files untouched.
    const std::vector<uint8_t> store = BuildResourceStore(ModuleResourceEntries(*m, splashFile));
    // The script gets the splash's path, not its bytes: its BITMAP statement names the file.
    const std::string rc = ModuleResourceScript(*m, splash);
    if (!WriteFile(storePath, store.data(), store.size()) ||
        !WriteFile(rcPath, rc.data(), rc.size())) {
      std::fprintf(stderr, "hc_resources: cannot write %s or %s\n", storePath.c_str(),
                   rcPath.c_str());
      return 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "hc_resources: %s: %s\n", module.c_str(), e.what());
    return 1;
  }
  return 0;
}
