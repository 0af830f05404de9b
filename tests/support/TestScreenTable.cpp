/*
 * Builds the table once, on the first call; the returned pointer then stays valid until program
 * exit.
 */
#include "TestScreenTable.h"

#include <vector>

const uint8_t* TestScreenTable() {
  static const std::vector<uint8_t> table = [] {
    std::vector<uint8_t> t(65536);
    for (int a = 0; a < 256; ++a)
      for (int b = 0; b < 256; ++b) t[a * 256 + b] = uint8_t(255 - (255 - a) * (255 - b) / 255);
    return t;
  }();
  return table.data();
}
