// Helpers shared by the in-process spine tests.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "records/FlareModel.h"
#include "host/api/HostApi.h"

// Lower-case hex SHA-256 of a byte range.
std::string Sha256(const uint8_t* data, size_t size);
inline std::string Sha256(const std::vector<uint8_t>& bytes) { return Sha256(bytes.data(), bytes.size()); }

// Big-endian reads of stored data.
int32_t StoredInt32(const uint8_t* p);
int16_t StoredInt16(const uint8_t* p);
float StoredFloat(const uint8_t* p);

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
