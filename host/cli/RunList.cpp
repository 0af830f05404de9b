// halocraft list: every plug-in module in the plug-in folder, with its names.
#include <dirent.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "host/cli/Cli.h"

// Filters the folder by the .so ending, then loads each candidate into its own HostSim, so a
// module that fails to load or set up does not stop the listing. The printed name comes from the
// out-data that global setup fills, and global setdown follows only a setup that worked.
int RunList(const Args& args) {
  if (!args.empty()) return Fail(kExitUsage, "list takes no arguments");
  std::string dir = PluginDir();
  DIR* d = opendir(dir.c_str());
  if (!d) return Fail(kExitPluginError, "no plug-in folder " + dir + ": " + std::strerror(errno));
  std::vector<std::string> files;
  while (dirent* e = readdir(d)) {
    std::string name = e->d_name;
    // The length test excludes a file named just ".so", whose module name would be empty.
    if (name.size() > 3 && name.compare(name.size() - 3, 3, ".so") == 0) files.push_back(name);
  }
  closedir(d);
  // readdir promises no order, so sorting keeps the listing stable.
  std::sort(files.begin(), files.end());
  int found = 0;
  for (const std::string& file : files) {
    HostSim sim;
    std::string error;
    // A module without EntryPointFunc (the bridge, other libraries) is no plug-in.
    if (!sim.LoadModule(dir + "/" + file, &error)) {
      if (error.find("EntryPointFunc") == std::string::npos)
        std::fprintf(stderr, "halocraft: %s: %s\n", file.c_str(), error.c_str());
      continue;
    }
    ++found;
    std::string module = file.substr(0, file.size() - 3);
    HostErr err = sim.GlobalSetup();
    // strnlen stops at 32 bytes in case the name has no NUL.
    std::string name = Gb2312ToUtf8(std::string(sim.Out().name, strnlen(sim.Out().name, 32)));
    if (err) name = "(global setup failed with error " + std::to_string(err) + ")";
    std::printf("%-16s %s\n", module.c_str(), name.c_str());
    if (!err) sim.GlobalSetdown();
  }
  if (!found) std::fprintf(stderr, "halocraft: no plug-in modules in %s\n", dir.c_str());
  return kExitOk;
}
