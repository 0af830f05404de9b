// A module's resources as its store holds them.
#include <stdexcept>

#include "resources/BuildPipl.h"
#include "resources/ModuleResources.h"

// Collects a module's resources in the form BuildResourceStore takes: the property list first,
// then dialog and bitmap if the row has an About box. For other modules splashFile is not looked
// at, so it may be empty.
std::vector<StoreEntry> ModuleResourceEntries(const ModuleProperties& m,
                                              const std::vector<uint8_t>& splashFile) {
  std::vector<StoreEntry> entries;
  entries.push_back({0, kPiplResourceType, kPiplResourceId, kResourceLanguage, BuildPipl(m)});
  if (m.aboutBox) {
    // The size test comes first so that both signature bytes exist when read; a file of exactly 14
    // bytes is refused too.
    if (splashFile.size() <= kBitmapFileHeaderSize || splashFile[0] != 'B' || splashFile[1] != 'M')
      throw std::invalid_argument("the splash file is not a bitmap file");
    const std::span<const uint8_t> dialog = AboutDialogTemplate();
    entries.push_back({kResourceTypeDialog, "", kAboutDialogResourceId, kResourceLanguage,
                       std::vector<uint8_t>(dialog.begin(), dialog.end())});
    entries.push_back(
        {kResourceTypeBitmap, "", kSplashBitmapResourceId, kResourceLanguage,
         std::vector<uint8_t>(splashFile.begin() + kBitmapFileHeaderSize, splashFile.end())});
  }
  return entries;
}
