// The host's global-data block of a plug-in: two 64 KB lookup tables built once
// by the first global setup.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr uint32_t kTableEntries = 65536;

struct GlobalData {
  // [a + 256 b] = 255 - (255 - a)(255 - b) / 255: the 8-bit screen function.
  uint8_t ScreenTable[kTableEntries];
  // [256 m + c] = m ? min(255, 256 c / m) : 0: colour over its largest channel.
  uint8_t UnmultiplyTable[kTableEntries];
};

constexpr uint32_t kGlobalDataSize = 131072;
static_assert(sizeof(GlobalData) == kGlobalDataSize);
static_assert(offsetof(GlobalData, ScreenTable) == 0);
static_assert(offsetof(GlobalData, UnmultiplyTable) == 65536);

// Each fills a table of kTableEntries bytes; entry 65535 is 255 in both.
void BuildScreenTable(uint8_t* table);
void BuildUnmultiplyTable(uint8_t* table);
