// The unit the host-level benchmarks count in: one full-frame screen pass,
// every pixel of an 8-bit frame screen-combined with one colour through the
// screen table, as the CPU drawing does.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/GlobalData.h"
#include "host/sim/HostSim.h"

inline void ScreenPass(SimWorld& frame) {
  static const std::vector<uint8_t> table = [] {
    std::vector<uint8_t> t(kTableEntries);
    BuildScreenTable(t.data());
    return t;
  }();
  const uint8_t colour[3] = {12, 8, 4};
  for (int32_t y = 0; y < frame.Height(); ++y) {
    uint8_t* p = frame.Data() + size_t(y) * frame.RowBytes();
    for (int32_t x = 0; x < frame.Width(); ++x, p += 4)
      for (int c = 0; c < 3; ++c) p[1 + c] = table[p[1 + c] * 256 + colour[c]];
  }
}
