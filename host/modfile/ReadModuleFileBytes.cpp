// Reading a module file whole.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "host/modfile/ModuleFile.h"

// Appends chunks of 64 KiB to the cleared vector until fread returns zero.
bool ReadModuleFileBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    *error = path + ": " + std::strerror(errno);
    return false;
  }
  bytes->clear();
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0)
    bytes->insert(bytes->end(), buffer, buffer + n);
  // fread returns zero both at the end and on an error; only ferror tells them apart, and it must
  // be asked before fclose.
  const bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) *error = path + ": read error";
  return !failed;
}
