// The single-element plug-ins as the test expects them, written out from
// their documentation by hand (not taken from the code's tables): each
// plug-in's names, overall-angle switch and own parameters with the values
// the controls show by default.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct OwnParam {
  int slot;
  const char* name;  // UTF-8
  double shown;      // a slider's, angle's or checkbox's default as the control shows it
  uint8_t red = 0, green = 0, blue = 0;  // a colour's default (alpha 255)
};

struct PlugInSheet {
  const char* module;
  int16_t type;
  const char* displayName;
  bool addAngle;
  int parameters;  // the input layer included
  std::vector<OwnParam> own;
};

// The seventeen plug-ins.
const std::vector<PlugInSheet>& PlugInSheets();
const PlugInSheet& SheetOf(const std::string& module);

// GB2312 bytes of a UTF-8 text, and back.
std::string Utf8ToGb2312(const std::string& utf8);
std::string Gb2312ToUtf8(const std::string& bytes);
