// Sequence data as a saved project brings it: the bytes become the sequence
// handle, sequence re-setup runs over them, and a small frame is rendered on
// both paths at both depths before sequence setdown.
#include <vector>

#include "FuzzHost.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  HostSim& sim = FuzzBrio();
  sim.LoadSequence(std::vector<uint8_t>(data, data + size));
  if (sim.SequenceResetup() == kHostErrNone) RenderOnBothPaths(sim, DeepOnGpu(size));
  sim.SequenceSetdown();
  CheckProtocol(sim, "sequence setdown");
  sim.SequenceSetup();  // the next input starts from a fresh block when it brings none
  CheckProtocol(sim, "sequence setup");
  return 0;
}
