// The property values of the family's nineteen modules: what each module's
// plug-in property list (PIPL) says about it, one row per module.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

// A version pair of the property list: major first, then minor.
struct PiplVersion {
  int16_t major;
  int16_t minor;
};

struct ModuleProperties {
  const char* module;      // the module's file name without its suffix
  const char* name;        // the effect's name as the host lists it
  const char* matchName;   // the name under which projects identify the effect
  PiplVersion sdkVersion;  // eSVR
  // A second ePVR/eSVR pair (2.0, 11.0) after the first.
  bool secondVersionPair;
  int32_t effectFlags;  // aeFL
  // The module also carries the About box's dialog 120 and bitmap 113.
  bool aboutBox;
};

// The same in every module.
inline constexpr char kPiplCategory[] = "Orvane Halocraft";
inline constexpr char kPiplEntryPoint[] = "EntryPointFunc";
inline constexpr PiplVersion kPiplPluginVersion = {2, 0};      // ePVR
inline constexpr PiplVersion kPiplSecondSdkVersion = {11, 0};  // eSVR of the second pair

// Where the property list is kept among a module's resources.
inline constexpr char kPiplResourceType[] = "PIPL";
inline constexpr uint16_t kPiplResourceId = 128;
inline constexpr uint16_t kResourceLanguage = 1033;  // English, United States

// Every module of the family, in the order of its deliverables.
std::span<const ModuleProperties> AllModuleProperties();
// The row of a module by file name; null when it is no module of the family.
const ModuleProperties* FindModuleProperties(std::string_view module);
