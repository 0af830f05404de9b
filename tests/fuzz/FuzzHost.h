// What the fuzz harnesses share: the Brio module loaded once per process and
// driven through the host stand-in, and the checks after every input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "BrioParams.h"
#include "host/sim/HostSim.h"

// The settings file beside the module while the harnesses run.
constexpr char kFuzzSettings[] = "maximumTextureResolution=64\n";

// The module, loaded and set up (global, params and sequence setup) on the
// first call, with a small patterned input. Every call returns the same
// stand-in; a harness puts back what it changes.
HostSim& FuzzBrio();

// Renders the current frame with the GPU checkbox off and on at 8 bits, and at
// 16 bits on the CPU path and, with deepOnGpu, on the GPU path.
void RenderOnBothPaths(HostSim& sim, bool deepOnGpu);
// Whether an input also draws its 16-bit frame through GL: one input in eight,
// chosen by its size so that a run repeats.
inline bool DeepOnGpu(size_t size) { return size % 8 == 7; }

// Ends the process with a report when the stand-in saw a protocol fault (a
// handle disposed twice, a lock left behind, ...), so the fuzzer keeps the input.
void CheckProtocol(HostSim& sim, const char* what);

// A file of this process for harnesses that hand the plug-in or the stand-in
// a path; it lives in the process's own temporary folder.
std::string FuzzTempPath(const std::string& name);
bool WriteBytes(const std::string& path, const uint8_t* data, size_t size);
