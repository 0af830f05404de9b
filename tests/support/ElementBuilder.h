// Elements for the tests: a type at its defaults, then the fields a test
// changes, so that a case reads as what differs from the defaults.
#pragma once

#include <cstring>

#include "engine/FlareDefaults.h"

// The element of `type` as InitElement writes it over zeroed bytes (name
// tail and padding 0), then each override in turn:
//   MakeElement(kDisc, [](FlareElement& e) { e.count = 3; })
template <typename... Overrides>
FlareElement MakeElement(int16_t type, Overrides&&... overrides) {
  FlareElement element;
  std::memset(&element, 0, sizeof element);
  InitElement(type, element);
  (overrides(element), ...);
  return element;
}
