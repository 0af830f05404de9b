// Byte-level helpers shared by the sequence-data repairs and conversions.
#pragma once

#include <cstdint>

#include "records/FlareModel.h"

// Big-endian: bytes 0, 0, 1, 2 give 258. Widening to uint32_t before the shift keeps a first byte
// of 128 or more out of the sign bit of an int.
inline int32_t ReadStoredInt32(const uint8_t* bytes) {
  const uint32_t value = uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 |
                         uint32_t{bytes[2]} << 8 | uint32_t{bytes[3]};
  return static_cast<int32_t>(value);
}

// Writes in stored order, so the block needs no later swap.
inline void WriteStoredVersion(uint8_t* block) {
  block[0] = static_cast<uint8_t>(kFlareBlockVersion >> 24);
  block[1] = static_cast<uint8_t>(kFlareBlockVersion >> 16);
  block[2] = static_cast<uint8_t>(kFlareBlockVersion >> 8);
  block[3] = static_cast<uint8_t>(kFlareBlockVersion);
}
