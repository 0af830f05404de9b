// Whole files as bytes: the flat sequence data of render and sequence.
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Cli.h"

namespace {
// 67,108,864 bytes. ReadFileBytes compares after each chunk is added, so a file of exactly this
// size still loads.
constexpr long kMaxFileBytes = 64L << 20;
}

// *missing is written only when the open fails, so a caller must set it beforehand. On a later
// failure *bytes keeps what was read so far.
bool ReadFileBytes(const std::string& path, std::vector<uint8_t>* bytes, std::string* error,
                   bool* missing) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) {
    if (missing) *missing = errno == ENOENT;
    *error = path + ": " + std::strerror(errno);
    return false;
  }
  bytes->clear();
  uint8_t buffer[65536];
  size_t n;
  while ((n = std::fread(buffer, 1, sizeof buffer, f)) > 0) {
    bytes->insert(bytes->end(), buffer, buffer + n);
    if (static_cast<long>(bytes->size()) > kMaxFileBytes) {
      std::fclose(f);
      *error = path + ": larger than 64 MB";
      return false;
    }
  }
  // fread returns 0 both at the end and on an error; ferror tells them apart and must be asked
  // before fclose.
  bool failed = std::ferror(f) != 0;
  std::fclose(f);
  if (failed) *error = path + ": read error";
  return !failed;
}

bool WriteFileBytes(const std::string& path, const std::vector<uint8_t>& bytes,
                    std::string* error) {
  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) {
    *error = path + ": " + std::strerror(errno);
    return false;
  }
  bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // fclose comes first in the expression so that it runs even after a short write. It also flushes
  // buffered data, so a full disk may show up only here.
  ok = std::fclose(f) == 0 && ok;
  if (!ok) *error = path + ": write error";
  return ok;
}
