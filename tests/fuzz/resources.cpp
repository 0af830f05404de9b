// The module-file reader over arbitrary files: the ELF section table, the
// resource store's directory, and the decoding of every entry as a property
// list, as the host reads a module before it loads it.
#include <span>

#include "FuzzHost.h"
#include "host/modfile/ModuleFile.h"
#include "host/modfile/PiplList.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> file(data, size);
  const ModuleResources resources = ReadModuleResources(file);
  for (const ModuleResource& entry : resources.entries) {
    // The reader promises entries that lie inside the file.
    if (entry.offset > size || entry.size > size - entry.offset) __builtin_trap();
    const PiplList list = DecodePipl(file.subspan(entry.offset, entry.size));
    for (const PiplProperty& property : list.properties) (void)DescribePiplValue(property);
  }
  return 0;
}
