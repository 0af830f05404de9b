// The two lookup tables of the global data.
#include "engine/GlobalData.h"

void BuildScreenTable(uint8_t* table) {
  for (uint32_t index = 0; index < kTableEntries - 1; ++index) {
    const uint32_t a = index & 255;
    const uint32_t b = index >> 8;
    // Inverted product of the inverses: a = b = 128 gives 127 * 127 / 255 = 63, so 192.
    const uint32_t value = 255 - ((255 - a) * (255 - b) / 255);
    table[index] = static_cast<uint8_t>(value > 255 ? 255 : value);
  }
  table[kTableEntries - 1] = 255;
}

void BuildUnmultiplyTable(uint8_t* table) {
  for (uint32_t index = 0; index < kTableEntries - 1; ++index) {
    const uint32_t c = index & 255;
    const uint32_t m = index >> 8;
    uint32_t value = 0;
    // A zero divisor leaves the entry 0.
    if (m != 0) {
      // c = 64, m = 128 gives 128; c = m gives 256, hence the clamp.
      value = 256 * c / m;
      if (value > 255) value = 255;
    }
    table[index] = static_cast<uint8_t>(value);
  }
  table[kTableEntries - 1] = 255;
}
