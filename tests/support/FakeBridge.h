// A recording stand-in for the bridge, linked into the engine's in-process
// tests in place of libglbridge.so's exports that the engine calls: it keeps
// the mode flags and the input description like the bridge, logs every call in
// order and answers the GL steps with scripted results.
#pragma once

#include <string>
#include <vector>

struct FakeBridge {
  std::vector<std::string> log;
  bool flags[16] = {};  // index id - 1000
  int maxWidth = 2048, maxHeight = 2048;
  int widthInput = 0, heightInput = 0, rowLengthInput = 0, rowLengthOutput = 0;
  int hOffset = 0, vOffset = 0;
  void* pInput = nullptr;
  bool context = false;  // a GL context exists
  int lockDepth = 0;

  // Scripted results.
  bool initResult = true;
  bool resizeResult = true, uploadResult = true, displayResult = true;
  bool readBackResult = true, swapResult = true, texEnvResult = true;

  void Reset();  // initial bridge state, empty log, all results true
  bool Flag(int id) const { return flags[id - 1000]; }
  void SetFlag(int id, bool on) { flags[id - 1000] = on; }
  void ClearLog() { log.clear(); }
  // The log entries that start with `prefix`, in order.
  std::vector<std::string> Calls(const std::string& prefix) const;
};

FakeBridge& Bridge();
