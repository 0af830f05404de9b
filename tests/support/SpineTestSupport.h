// Helpers shared by the in-process spine tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/FlareModel.h"
#include "host/api/HostApi.h"

// Big-endian reads of stored data.
int32_t StoredInt32(const uint8_t* p);
int16_t StoredInt16(const uint8_t* p);
float StoredFloat(const uint8_t* p);

// The element's 120 bytes in stored order: the seven floats and the seven
// 16-bit numbers big-endian, the name's byte 0 the number of bytes before its
// first 0 byte; the other bytes as they are.
std::vector<uint8_t> StoredElement(const FlareElement& element);
// A whole flare block in stored order: the version, the element count and
// the elements; every byte behind them 0.
std::vector<uint8_t> StoredFlareBlock(int32_t version, const std::vector<FlareElement>& elements);
// The three elements of the default flare: GlowBall, PolySpread and
// StarFilter at their type defaults, with the default flare's own values.
std::vector<FlareElement> DefaultFlareElements();

// A fresh temporary folder (removed by the caller's TearDown with RemoveTree).
std::string MakeTempDir();
void RemoveTree(const std::string& path);
void WriteFile(const std::string& path, const std::string& text);

// Resets the engine object, the module globals and the fake bridge.
void ResetSpineState();

// A host whose handles can be had, sized, resized and disposed but never
// locked: every lock answers null. One at a time.
struct LockRefusingHost {
  LockRefusingHost();
  ~LockRefusingHost();
  LockRefusingHost(const LockRefusingHost&) = delete;
  LockRefusingHost& operator=(const LockRefusingHost&) = delete;

  HostHandle Handle(uint32_t size);  // a new handle, counted as live
  HostInData in{};
  HostOutData out{};
  HostUtilCallbacks utils{};
  int live = 0;  // handles not yet disposed
};
