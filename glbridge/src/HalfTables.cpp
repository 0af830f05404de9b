// Buffer conversions through the half-float tables, eight values a step.
#include "HalfTables.h"

namespace brg {

// Converts 16-bit buffers to half floats and back in blocks of eight. Each block is read into a
// local array before it is written, so source and destination may be the same buffer.
void Host16ToHalfCopy(const uint16_t* source, uint16_t* destination, size_t count) {
  size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    uint16_t v[8];
    for (int k = 0; k < 8; ++k) v[k] = source[i + k];
    for (int k = 0; k < 8; ++k) destination[i + k] = HostToHalf(v[k]);
  }
  // With count 19 the blocks cover 0 to 15 and this loop 16 to 18.
  for (; i < count; ++i) destination[i] = HostToHalf(source[i]);
}

void Host16ToHalfInPlace(uint16_t* values, size_t count) { Host16ToHalfCopy(values, values, count); }

void HalfToHost16InPlace(uint16_t* values, size_t count) {
  size_t i = 0;
  for (; i + 8 <= count; i += 8) {
    uint16_t v[8];
    for (int k = 0; k < 8; ++k) v[k] = values[i + k];
    for (int k = 0; k < 8; ++k) values[i + k] = HalfToHost(v[k]);
  }
  for (; i < count; ++i) values[i] = HalfToHost(values[i]);
}

}  // namespace brg
