// The host's way of finding an effect: a module's property list read from
// its file, without loading the module.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "host/modfile/PiplList.h"

struct ModulePipl {
  bool present = false;        // the module has a property list (PIPL 128, language 1033)
  std::vector<uint8_t> bytes;  // the resource's exact bytes
  PiplList list;               // decoded
};

// False with *error when the file cannot be read, its resources are damaged
// or its property list does not decode; a module without resources, or
// without a property list among them, gives true with present false.
bool ReadModulePipl(const std::string& path, ModulePipl* pipl, std::string* error);
