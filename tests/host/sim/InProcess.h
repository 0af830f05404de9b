// An entry point linked into the test: each test sets the body that answers
// the commands, so it can call the host's callbacks directly.
#pragma once

#include <functional>

#include "host/sim/HostSim.h"

using CommandBody = std::function<HostErr(int32_t command, HostInData* in, HostOutData* out,
                                          HostParam* params[], HostWorld* output)>;

inline CommandBody& Body() {
  static CommandBody body;
  return body;
}

inline HostErr InProcessEntry(int32_t command, HostInData* in, HostOutData* out,
                              HostParam* params[], HostWorld* output, void*) {
  return Body() ? Body()(command, in, out, params, output) : 0;
}

// A simulator on the in-process entry point, running `body` for every command.
inline void UseBody(HostSim& sim, CommandBody body) {
  Body() = std::move(body);
  sim.UseEntryPoint(InProcessEntry, nullptr, "/opt/plugins/InProcess.so");
}
