// The settings file beside the plug-in: its bytes are settings.txt for a
// global setup, followed by a small render on both paths. The texture limit
// is put back to the harnesses' own for the next input.
#include "FuzzHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HostSim& sim = FuzzBrio();
  const std::string settings = FuzzTempPath("settings.txt");
  if (!WriteBytes(settings, data, size)) return 0;
  sim.GlobalSetup();
  CheckProtocol(sim, "global setup");
  RenderOnBothPaths(sim, DeepOnGpu(size));
  WriteBytes(settings, reinterpret_cast<const uint8_t*>(kFuzzSettings), sizeof kFuzzSettings - 1);
  sim.GlobalSetup();
  CheckProtocol(sim, "global setup");
  return 0;
}
