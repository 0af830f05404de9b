// halocraft about PLUGIN: the plug-in's About command and its message.
#include <cstdio>

#include "host/cli/Cli.h"

int RunAbout(const Args& args) {
  if (args.empty()) return Fail(kExitUsage, "about needs a PLUGIN");
  // The options of about are read here. Hook: a --splash FILE.png option (the About
  // box's picture, saved to a file) is parsed at this point and served after the
  // about command below.
  if (args.size() > 1) return Fail(kExitUsage, "about: unknown option '" + args[1] + "'");
  HostSim sim;
  if (!LoadPlugin(sim, args[0])) return kExitPluginError;
  if (HostErr err = sim.GlobalSetup()) return PluginFailure(sim, "global setup", err);
  HostErr err = sim.About();
  if (err) return PluginFailure(sim, "about", err);
  // Hook: with --splash, the About box stand-in writes its picture here.
  std::string text = Gb2312ToUtf8(sim.ReturnMessage());
  for (char& c : text)
    if (c == '\r') c = '\n';
  std::printf("%s%s", text.c_str(), !text.empty() && text.back() == '\n' ? "" : "\n");
  sim.GlobalSetdown();
  return kExitOk;
}
