// Key=value lines of the settings file beside the plug-in file.
#pragma once

#include <cstdint>
#include <string>
#include <utility>

class SettingsFile {
 public:
  explicit SettingsFile(std::string path) : path_(std::move(path)) {}
  ~SettingsFile() = default;

  // True when the file can be opened for reading.
  virtual bool Exists() const;
  // From the first line containing `key` (case-sensitive substring): the text
  // after its first "=", line break included; the whole line without "=".
  // Lines longer than 1023 bytes arrive in pieces, each piece a line. Empty when
  // the file cannot be read or no line matches.
  std::string GetString(const char* key) const;
  // The leading decimal integer of GetString (white space and sign allowed),
  // 0 when there is none. Wide, so that no text overflows it.
  int64_t GetInt(const char* key) const;

 private:
  std::string path_;
};

// The key read by the global setup and the name of the file.
constexpr const char* kSettingsFileName = "settings.txt";
constexpr const char* kMaxTextureKey = "maximumTextureResolution";
