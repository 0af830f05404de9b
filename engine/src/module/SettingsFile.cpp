// Reading key=value lines from the settings file.
#include "engine/SettingsFile.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

bool SettingsFile::Exists() const {
  std::FILE* file = std::fopen(path_.c_str(), "r");
  if (!file) return false;
  std::fclose(file);
  return true;
}

std::string SettingsFile::GetString(const char* key) const {
  std::FILE* file = std::fopen(path_.c_str(), "r");
  if (!file) return {};
  std::string result;
  char line[1024];
  // fgets hands a longer line over in pieces of at most 1023 bytes; each piece
  // is searched on its own.
  while (std::fgets(line, sizeof line, file)) {
    if (!std::strstr(line, key)) continue;
    const char* equals = std::strchr(line, '=');
    result = equals ? equals + 1 : line;
    break;
  }
  std::fclose(file);
  return result;
}

int64_t SettingsFile::GetInt(const char* key) const {
  const std::string text = GetString(key);
  if (text.empty()) return 0;
  // strtoll saturates instead of overflowing; the caller range-checks.
  return std::strtoll(text.c_str(), nullptr, 10);
}
