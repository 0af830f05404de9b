// halocraft: runs the plug-ins of this project through the host simulator.
#include <cstdio>
#include <exception>

#include "Cli.h"

namespace {

// Picks a command by the first argument, hands the remaining arguments to its Run function and
// returns that function's result as the exit status. Failures are reported through Fail, which
// writes one line to stderr.
constexpr const char* kUsage =
    "usage: halocraft COMMAND [ARGS...]\n"
    "  list                          the effects found, from their property lists\n"
    "                                (module file, name, match name, category)\n"
    "  pipl PLUGIN [--raw FILE]      the property list, one property a line;\n"
    "                                --raw writes its exact bytes to FILE\n"
    "  info PLUGIN [--json]          effect name, version, out flags and parameters\n"
    "  render PLUGIN -o OUT.png [-i IN.png] [--size WxH] [--depth 8|16]\n"
    "         [--set P=V]... [--key P@T=V]... [--time T] [--fps F] [--shutter DEG]\n"
    "         [--quality low|high] [--app ID] [--downsample N/D]\n"
    "         [--sequence FILE] [--frames N] [-v]\n"
    "  about PLUGIN [--splash F.png] the plug-in's About message (an About box is\n"
    "                                closed with Enter; --splash saves its picture)\n"
    "  sequence PLUGIN [--in FILE] [--out FILE]\n"
    "                                the sequence data after sequence setup, as hex\n"
    "PLUGIN is a module name (HalocraftTrim) or a path to a .so file.\n";

}  // namespace

// Hands back the status it was given, so that a caller can report and leave in one statement, as
// in return Fail(kExitUsage, "...").
int Fail(int status, const std::string& message) {
  std::fprintf(stderr, "halocraft: %s\n", message.c_str());
  return status;
}

int main(int argc, char** argv) {
  Args all(argv + 1, argv + argc);
  if (all.empty() || all[0] == "-h" || all[0] == "--help" || all[0] == "help") {
    // Help that was asked for goes to stdout and succeeds. A call without arguments prints the
    // same text to stderr and returns the usage status.
    std::fputs(kUsage, all.empty() ? stderr : stdout);
    return all.empty() ? kExitUsage : kExitOk;
  }
  // all holds at least the command here, so begin() + 1 is valid; a command given alone gets an
  // empty list.
  Args args(all.begin() + 1, all.end());
  // A standard exception that escapes a command becomes a message and a plug-in error status
  // instead of ending the process abnormally.
  try {
    const std::string& command = all[0];
    if (command == "list") return RunList(args);
    if (command == "info") return RunInfo(args);
    if (command == "render") return RunRender(args);
    if (command == "about") return RunAbout(args);
    if (command == "sequence") return RunSequence(args);
    if (command == "pipl") return RunPipl(args);
    std::fputs(kUsage, stderr);
    return Fail(kExitUsage, "unknown command '" + command + "'");
  } catch (const std::exception& e) {
    return Fail(kExitPluginError, std::string("failed: ") + e.what());
  }
}
