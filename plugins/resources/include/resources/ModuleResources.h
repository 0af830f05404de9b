// Everything a module of the family carries as resources, and its resource
// script for the platform's resource compiler, both from the one table.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "resources/ModuleProperties.h"
#include "resources/ResourceStore.h"

// The About box of the Brio edition: dialog 120 and bitmap 113.
inline constexpr uint16_t kResourceTypeBitmap = 2;
inline constexpr uint16_t kResourceTypeDialog = 5;
inline constexpr uint16_t kAboutDialogResourceId = 120;
inline constexpr uint16_t kSplashBitmapResourceId = 113;
// A bitmap file's header, which a bitmap resource leaves out.
inline constexpr size_t kBitmapFileHeaderSize = 14;

// The About box's dialog template (DLGTEMPLATE with its two items).
std::span<const uint8_t> AboutDialogTemplate();

// The resources of module m: its property list, and for the About box's
// module the dialog and the splash (the bitmap file's bytes, without their
// file header in the resource). Throws std::invalid_argument for a splash
// file too short to be a bitmap.
std::vector<StoreEntry> ModuleResourceEntries(const ModuleProperties& m,
                                              const std::vector<uint8_t>& splashFile);

// Module m's resource script: the property list as data, and for the About
// box's module its dialog and the bitmap file at splashPath.
std::string ModuleResourceScript(const ModuleProperties& m, const std::string& splashPath);
