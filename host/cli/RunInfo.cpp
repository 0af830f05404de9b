// halocraft info PLUGIN [--json]: global and params setup, then the effect's
// name, version, out flags and every parameter definition.
#include <cstdio>
#include <cstring>
#include <sstream>

#include "Cli.h"

namespace {

// The table is indexed by the type number, so its order must follow the host's parameter type
// values; numbers outside 0..7 give "unknown".
const char* TypeName(int32_t type) {
  static const char* const names[] = {"layer",    "slider", "fixed-slider", "angle",
                                      "checkbox", "colour", "point",        "popup"};
  return type >= 0 && type < 8 ? names[type] : "unknown";
}

// The host's packed version: major, minor and bug version, stage, build.
std::string VersionText(uint32_t v) {
  // Each part is four bits wide: major from bit 19, minor from bit 15, bug version from bit 11.
  // 0x118800 gives "2.3.1". Stage and build, in the bits below, are left out; PrintText shows them
  // in the hex value.
  return std::to_string(v >> 19 & 0xf) + "." + std::to_string(v >> 15 & 0xf) + "." +
         std::to_string(v >> 11 & 0xf);
}

// A 16.16 value in user units, with every digit needed to give back the raw value.
std::string Fixed(HostFixed v) {
  char text[40];
  // Dividing by 65536 is exact in a double, and 17 digits are enough to restore any double. Raw
  // 98304 prints as 1.5 and raw 6554 as 0.100006103515625.
  std::snprintf(text, sizeof text, "%.17g", v / 65536.0);
  return text;
}

// Writes red, green, blue, alpha, the order in which ApplyParamValue reads a colour.
std::string Colour(const HostPixel8& c) {
  return "[" + std::to_string(c.red) + ", " + std::to_string(c.green) + ", " +
         std::to_string(c.blue) + ", " + std::to_string(c.alpha) + "]";
}

// Splits the popup's choices at '|'. It works on UTF-8, where that byte cannot be part of a longer
// character. An empty item in the middle is kept, so later choices keep their numbers, but one
// after a trailing '|' is dropped.
std::vector<std::string> ChoiceList(const std::string& utf8) {
  std::vector<std::string> out;
  std::stringstream s(utf8);
  std::string item;
  while (std::getline(s, item, '|')) out.push_back(item);
  return out;
}

// A four-character id when it is printable, else its number.
std::string IdText(int32_t id) {
  // The highest byte comes first: 0x41424344 reads as 'ABCD'.
  char c[4] = {static_cast<char>(id >> 24), static_cast<char>(id >> 16), static_cast<char>(id >> 8),
               static_cast<char>(id)};
  // One byte outside printable ASCII makes the whole id a plain number, as with 5, whose upper
  // bytes are zero. Bytes from 0x80 up fail the test whether char is signed or not.
  for (char ch : c)
    if (ch < 0x20 || ch > 0x7e) return std::to_string(id);
  return "'" + std::string(c, 4) + "' (" + std::to_string(id) + ")";
}

// The type's fields as (key, JSON value) pairs, in user units.
std::vector<std::pair<std::string, std::string>> TypeFields(const HostSim& sim, int32_t i) {
  // d.type decides which member of u is read. The values are finished JSON text, with strings
  // already quoted, so PrintJson inserts them as they are and PrintText shows the same form.
  const HostParam& d = sim.Def(i);
  const auto& u = d.u;
  switch (d.type) {
    case kParamLayer:
      return {{"default", std::to_string(u.layer.defaultLayer)}};
    case kParamSlider:
      return {{"value", std::to_string(u.slider.value)},
              {"default", std::to_string(u.slider.defaultValue)},
              {"valid_min", std::to_string(u.slider.validMin)},
              {"valid_max", std::to_string(u.slider.validMax)},
              {"slider_min", std::to_string(u.slider.sliderMin)},
              {"slider_max", std::to_string(u.slider.sliderMax)}};
    case kParamFixedSlider:
      return {{"value", Fixed(u.fixedSlider.value)},
              {"default", Fixed(u.fixedSlider.defaultValue)},
              {"valid_min", Fixed(u.fixedSlider.validMin)},
              {"valid_max", Fixed(u.fixedSlider.validMax)},
              {"slider_min", Fixed(u.fixedSlider.sliderMin)},
              {"slider_max", Fixed(u.fixedSlider.sliderMax)},
              {"precision", std::to_string(u.fixedSlider.precision)}};
    case kParamAngle:
      return {{"value", Fixed(u.angle.value)}, {"default", Fixed(u.angle.defaultValue)}};
    case kParamCheckbox:
      return {{"value", std::to_string(u.checkbox.value)},
              {"default", std::to_string(u.checkbox.defaultValue)},
              {"label", JsonString(Gb2312ToUtf8(sim.Label(i)))}};
    case kParamColour:
      return {{"value", Colour(u.colour.value)}, {"default", Colour(u.colour.defaultValue)}};
    case kParamPoint:
      return {{"value", "[" + Fixed(u.point.xValue) + ", " + Fixed(u.point.yValue) + "]"},
              {"default", "[" + Fixed(u.point.xDefault) + ", " + Fixed(u.point.yDefault) + "]"}};
    case kParamPopup: {
      // The list starts as its opening bracket, so a size above 1 means an item is already there
      // and a comma is due.
      std::string list = "[";
      for (const std::string& c : ChoiceList(Gb2312ToUtf8(sim.Choices(i))))
        list += (list.size() > 1 ? ", " : "") + JsonString(c);
      return {{"value", std::to_string(u.popup.value)},
              {"default", std::to_string(u.popup.defaultValue)},
              {"choices", list + "]"}};
    }
    default:
      // An unknown type has no extra fields; both printers still show its index, name, id and
      // flags.
      return {};
  }
}

// Builds the JSON by hand, so text from the plug-in goes through JsonString for quoting. The keys
// from TypeFields are plain literals and need none. Flags are signed decimals here, while
// PrintText shows them in hex.
void PrintJson(const HostSim& sim, const std::string& name, uint32_t version, int32_t flags) {
  std::printf("{\"name\": %s, \"version\": %s, \"out_flags\": %d, \"params\": [",
              JsonString(name).c_str(), JsonString(VersionText(version)).c_str(), flags);
  for (int32_t i = 0; i < sim.ParamCount(); ++i) {
    const HostParam& d = sim.Def(i);
    // The comma goes before each parameter except the first, so none trails the last one. The
    // object stays open for the fields of its type and is closed after the loop.
    std::printf(
        "%s\n  {\"index\": %d, \"type\": %d, \"name\": %s, \"id\": %d, \"flags\": %d, "
        "\"ui_flags\": %d",
        i ? "," : "", i, d.type, JsonString(Gb2312ToUtf8(sim.Name(i))).c_str(), d.id, d.flags,
        d.uiFlags);
    for (const auto& [key, value] : TypeFields(sim, i))
      std::printf(", \"%s\": %s", key.c_str(), value.c_str());
    std::printf("}");
  }
  std::printf("\n]}\n");
}

void PrintText(const HostSim& sim, const std::string& name, uint32_t version, int32_t flags) {
  std::printf("name:      %s\nversion:   %s (0x%08x)\nout flags: 0x%08x\nparameters: %d\n",
              name.c_str(), VersionText(version).c_str(), version, static_cast<uint32_t>(flags),
              sim.ParamCount());
  for (int32_t i = 0; i < sim.ParamCount(); ++i) {
    const HostParam& d = sim.Def(i);
    // Parameter 0 is the input, so its own name is replaced in the text form; PrintJson prints the
    // name sim gives.
    std::string label = i == 0 ? "(input layer)" : Gb2312ToUtf8(sim.Name(i));
    std::printf("  %2d  %-12s %s\n      id %s, flags 0x%x, ui flags 0x%x", i, TypeName(d.type),
                label.c_str(), IdText(d.id).c_str(), static_cast<uint32_t>(d.flags),
                static_cast<uint32_t>(d.uiFlags));
    for (const auto& [key, value] : TypeFields(sim, i))
      std::printf(", %s %s", key.c_str(), value.c_str());
    std::printf("\n");
  }
}

}  // namespace

// Options are checked before the plug-in is loaded, so a mistyped one costs no setup. After that
// the order matters: load, input, global setup, params setup, and printing last, once the
// parameters exist.
int RunInfo(const Args& args) {
  if (args.empty()) return Fail(kExitUsage, "info needs a PLUGIN");
  bool json = false;
  for (size_t i = 1; i < args.size(); ++i) {
    if (args[i] == "--json")
      json = true;
    else
      return Fail(kExitUsage, "info: unknown option '" + args[i] + "'");
  }
  HostSim sim;
  if (!LoadPlugin(sim, args[0])) return kExitPluginError;
  sim.SetInput(MakeBackground(1920, 1080, false));
  if (HostErr err = sim.GlobalSetup()) return PluginFailure(sim, "global setup", err);
  // Flags, version and name are copied before params setup runs, so the output shows them as
  // global setup left them.
  int32_t flags = sim.LastGlobalSetupFlags();
  uint32_t version = sim.Out().version;
  // The name field is read up to 32 bytes, as a name that fills it has no terminating zero.
  std::string name = Gb2312ToUtf8(std::string(sim.Out().name, strnlen(sim.Out().name, 32)));
  if (HostErr err = sim.ParamsSetup()) return PluginFailure(sim, "params setup", err);
  if (json)
    PrintJson(sim, name, version, flags);
  else
    PrintText(sim, name, version, flags);
  sim.GlobalSetdown();
  return kExitOk;
}
