// A module's resource script: the property list as 16-bit words of data, and
// the About box's dialog and bitmap statements.
#include <cstdio>

#include "resources/BuildPipl.h"
#include "resources/ModuleResources.h"

namespace {

std::string QuotedPath(const std::string& path) {
  std::string q = "\"";
  for (char c : path) {
    if (c == '\\' || c == '"') q += '\\';
    q += c;
  }
  return q + "\"";
}

}  // namespace

std::string ModuleResourceScript(const ModuleProperties& m, const std::string& splashPath) {
  std::string rc = "// Resources of " + std::string(m.module) +
                   "; written by the build from the modules' property table.\n";
  rc += "LANGUAGE 9, 1\n\n";  // English, United States: 1033

  // Every list has an even length (a 10-byte header, then multiples of 4).
  const std::vector<uint8_t> pipl = BuildPipl(m);
  rc += std::to_string(kPiplResourceId) + " " + kPiplResourceType + "\nBEGIN\n";
  for (size_t i = 0; i < pipl.size(); i += 2) {
    char word[16];
    std::snprintf(word, sizeof word, "0x%04X", pipl[i] | pipl[i + 1] << 8);
    rc += (i % 16 == 0 ? "  " : " ") + std::string(word) + (i + 2 < pipl.size() ? "," : "");
    if (i % 16 == 14 || i + 2 >= pipl.size()) rc += "\n";
  }
  rc += "END\n";

  if (m.aboutBox) {
    // The dialog's styles are written whole; the compiler adds the child and
    // visible bits to CONTROL items, so the hidden button is a DEFPUSHBUTTON
    // with those bits taken out again (and no tab stop).
    rc += "\n" + std::to_string(kAboutDialogResourceId) +
          " DIALOG 0, 0, 297, 151\n"
          "STYLE 0x900000C2\n"
          "FONT 8, \"MS Sans Serif\"\n"
          "BEGIN\n"
          "  DEFPUSHBUTTON \"OK\", 1, 230, 122, 50, 14, NOT 0x10000000 | NOT 0x00010000\n"
          "  CONTROL " +
          std::to_string(kSplashBitmapResourceId) +
          ", 1004, 0x82, 0x5000080E, 0, 0, 59, 126\n"
          "END\n\n" +
          std::to_string(kSplashBitmapResourceId) + " BITMAP " + QuotedPath(splashPath) + "\n";
  }
  return rc;
}
