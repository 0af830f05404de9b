// A module's property list from its file.
#include "host/sim/ModulePipl.h"

#include "host/modfile/ModuleFile.h"

namespace {
constexpr char kPiplType[] = "PIPL";
constexpr uint16_t kPiplId = 128;
constexpr uint16_t kPiplLanguage = 1033;
}  // namespace

// A module without resources, or without the wanted one, still gives true, with present left
// false. False means the file could not be read or is damaged.
bool ReadModulePipl(const std::string& path, ModulePipl* pipl, std::string* error) {
  *pipl = ModulePipl{};
  std::vector<uint8_t> file;
  if (!ReadModuleFileBytes(path, &file, error)) return false;
  const ModuleResources resources = ReadModuleResources(file);
  if (resources.error == ModuleFileError::kNoResources) return true;
  if (resources.error != ModuleFileError::kNone) {
    *error = resources.message;
    return false;
  }
  const ModuleResource* r = FindModuleResource(resources, kPiplType, kPiplId, kPiplLanguage);
  if (!r) return true;
  // Set before decoding, so after a damaged list the caller still finds present true, with the raw
  // bytes and the partly filled list beside the error.
  pipl->present = true;
  pipl->bytes.assign(file.begin() + static_cast<long>(r->offset),
                     file.begin() + static_cast<long>(r->offset + r->size));
  pipl->list = DecodePipl(pipl->bytes);
  if (!pipl->list.error.empty()) {
    *error = "damaged property list: " + pipl->list.error;
    return false;
  }
  return true;
}
