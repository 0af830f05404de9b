// halocraft pipl PLUGIN [--raw FILE]: a module's property list, read from its
// file without loading it: one property a line, and its exact bytes to FILE.
#include <cstdio>

#include "Cli.h"

int RunPipl(const Args& args) {
  std::string plugin, raw;
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--raw") {
      if (i + 1 >= args.size()) return Fail(kExitUsage, "--raw needs a value");
      raw = args[++i];
    } else if (plugin.empty() && args[i].rfind("-", 0) != 0) {
      plugin = args[i];
    } else {
      return Fail(kExitUsage, "unexpected argument '" + args[i] + "'");
    }
  }
  if (plugin.empty()) return Fail(kExitUsage, "pipl needs a PLUGIN");
  ModulePipl pipl;
  std::string error;
  if (!ReadModulePipl(PluginPath(plugin), &pipl, &error))
    return Fail(kExitPluginError, "cannot read the property list of '" + plugin + "': " + error);
  if (!pipl.present)
    return Fail(kExitPluginError, "'" + plugin + "' has no property list: it is no effect");
  std::printf("version %d, list version %d, %zu properties, %zu bytes\n", pipl.list.version,
              pipl.list.listVersion, pipl.list.properties.size(), pipl.bytes.size());
  for (const PiplProperty& p : pipl.list.properties)
    std::printf("%4u  %s %s  %s\n", p.offset, p.vendor.c_str(), p.key.c_str(),
                DescribePiplValue(p).c_str());
  if (!raw.empty() && !WriteFileBytes(raw, pipl.bytes, &error))
    return Fail(kExitPluginError, error);
  return kExitOk;
}
