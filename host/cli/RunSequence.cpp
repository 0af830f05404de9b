// halocraft sequence PLUGIN [--in FILE] [--out FILE]: sequence setup (or
// re-setup over a loaded block), then the sequence data as hex with its size.
#include <cstdio>

#include "Cli.h"

// Parses the options, loads the plug-in into a fresh HostSim and runs global setup, params setup
// and then one of two sequence commands, stopping at the first that fails. The resulting bytes are
// dumped sixteen to a row and, on request, written to a file before the setdown commands run.
int RunSequence(const Args& args) {
  if (args.empty()) return Fail(kExitUsage, "sequence needs a PLUGIN");
  std::string in, out;
  for (size_t i = 1; i < args.size(); ++i) {
    // A trailing option without a value falls through to the usage error. A repeated option keeps
    // its last value.
    if ((args[i] == "--in" || args[i] == "--out") && i + 1 < args.size()) {
      (args[i] == "--in" ? in : out) = args[i + 1];
      ++i;
    } else {
      return Fail(kExitUsage, "sequence: unknown option or missing value '" + args[i] + "'");
    }
  }
  std::vector<uint8_t> loaded;
  std::string error;
  if (!in.empty() && !ReadFileBytes(in, &loaded, &error)) return Fail(kExitPluginError, error);

  HostSim sim;
  if (!LoadPlugin(sim, args[0])) return kExitPluginError;
  if (HostErr err = sim.GlobalSetup()) return PluginFailure(sim, "global setup", err);
  if (HostErr err = sim.ParamsSetup()) return PluginFailure(sim, "params setup", err);
  HostErr err;
  if (!in.empty()) {
    sim.LoadSequence(loaded);
    err = sim.SequenceResetup();
  } else {
    err = sim.SequenceSetup();
  }
  if (err) return PluginFailure(sim, in.empty() ? "sequence setup" : "sequence re-setup", err);

  // This is a copy of the handle's bytes, taken before setdown, after which the handle may be
  // dead.
  std::vector<uint8_t> bytes = sim.SequenceBytes();
  std::printf("sequence data: %zu bytes\n", bytes.size());
  for (size_t row = 0; row < bytes.size(); row += 16) {
    std::printf("%08zx ", row);
    for (size_t i = row; i < row + 16 && i < bytes.size(); ++i) std::printf(" %02x", bytes[i]);
    std::printf("\n");
  }
  if (!out.empty() && !WriteFileBytes(out, bytes, &error)) return Fail(kExitPluginError, error);
  sim.SequenceSetdown();
  sim.GlobalSetdown();
  return kExitOk;
}
