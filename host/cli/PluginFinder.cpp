// Finding plug-in modules and reporting their errors.
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <cstdlib>

#include "Cli.h"

// Turns what the user typed for a plug-in into a module path, loads it into a HostSim and reports
// failures with kExitPluginError. A bare name such as "glow" becomes glow.so in PluginDir(), which
// prefers a non-empty environment variable over a folder relative to the executable; a name with a
// slash or ending in .so is used as it stands.
std::string PluginDir() {
  if (const char* dir = std::getenv("HALOCRAFT_PLUGIN_DIR"); dir && *dir) return dir;
  // The command is build/host/cli/halocraft; the modules are in build/plugins.
  char exe[PATH_MAX];
  // readlink adds no terminating zero, so the string is built from the length n.
  ssize_t n = readlink("/proc/self/exe", exe, sizeof exe - 1);
  if (n <= 0) return "plugins";
  std::string path(exe, static_cast<size_t>(n));
  std::string dir = path.substr(0, path.rfind('/'));
  return dir + "/../../plugins";
}

std::string PluginPath(const std::string& nameOrPath) {
  bool isPath = nameOrPath.find('/') != std::string::npos ||
                (nameOrPath.size() > 3 && nameOrPath.compare(nameOrPath.size() - 3, 3, ".so") == 0);
  return isPath ? nameOrPath : PluginDir() + "/" + nameOrPath + ".so";
}

bool LoadPlugin(HostSim& sim, const std::string& nameOrPath) {
  std::string error;
  if (sim.LoadModule(PluginPath(nameOrPath), &error)) return true;
  Fail(kExitPluginError, "cannot load plug-in '" + nameOrPath + "': " + error);
  return false;
}

int PluginFailure(const HostSim& sim, const std::string& what, HostErr err) {
  std::string message =
      what + " failed with error " + std::to_string(err) + " (" + HostErrorText(err) + ")";
  std::string text = sim.ReturnMessage();
  // The plug-in's own message is GB2312 and is converted before it joins the UTF-8 text.
  if (!text.empty()) message += ": " + Gb2312ToUtf8(text);
  return Fail(kExitPluginError, message);
}
