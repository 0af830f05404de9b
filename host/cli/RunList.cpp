// halocraft list: the effects in the plug-in folder, found as a host finds
// them: from each module file's property list, without loading the module.
#include <dirent.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "Cli.h"
#include "host/modfile/ModuleFile.h"
#include "host/modfile/PiplList.h"

// Prints one line for each .so file in PluginDir() that carries a property list. The names are
// collected and sorted first, then ReadModulePipl reads each file; one that cannot be read is
// reported on standard error and skipped. Finding no effects is still a success for the exit code.
int RunList(const Args& args) {
  if (!args.empty()) return Fail(kExitUsage, "list takes no arguments");
  std::string dir = PluginDir();
  DIR* d = opendir(dir.c_str());
  if (!d) return Fail(kExitPluginError, "no plug-in folder " + dir + ": " + std::strerror(errno));
  std::vector<std::string> files;
  while (dirent* e = readdir(d)) {
    // Copied at once, since the next readdir may overwrite the entry.
    std::string name = e->d_name;
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0) files.push_back(name);
  }
  closedir(d);
  // readdir gives no fixed order; sorting makes the listing repeatable.
  std::sort(files.begin(), files.end());
  int found = 0;
  for (const std::string& file : files) {
    ModulePipl pipl;
    std::string error;
    if (!ReadModulePipl(dir + "/" + file, &pipl, &error)) {
      std::fprintf(stderr, "halocraft: %s: %s\n", file.c_str(), error.c_str());
      continue;
    }
    if (!pipl.present) continue;  // no property list: a library, not an effect
    // A property may be absent, giving null; its column then prints as an empty quoted string, so
    // the columns stay in place.
    const PiplProperty* name = FindPiplProperty(pipl.list, "name");
    const PiplProperty* match = FindPiplProperty(pipl.list, "eMNA");
    const PiplProperty* category = FindPiplProperty(pipl.list, "catg");
    ++found;
    std::printf("%-16s %-24s %-28s %s\n", file.c_str(),
                JsonString(name ? PiplLengthPrefixedText(*name) : "").c_str(),
                JsonString(match ? PiplLengthPrefixedText(*match) : "").c_str(),
                JsonString(category ? PiplLengthPrefixedText(*category) : "").c_str());
  }
  if (!found) std::fprintf(stderr, "halocraft: no effects in %s\n", dir.c_str());
  return kExitOk;
}
