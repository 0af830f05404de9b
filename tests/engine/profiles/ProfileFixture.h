// A profile block of n samples per channel (8n bytes, exactly as the frame set-up
// allocates it) viewed through a FrameContext, filled with a pattern so a read
// of an unwritten sample or a missing clear shows.
#pragma once

#include <cstdint>
#include <vector>

#include "records/BridgeTypes.h"

inline const uint8_t* TestScreenTable() {
  static const std::vector<uint8_t> table = [] {
    std::vector<uint8_t> t(65536);
    for (int i = 0; i < 65535; ++i) {
      const int a = i & 255, b = i >> 8;
      t[i] = static_cast<uint8_t>(255 - ((255 - a) * (255 - b)) / 255);
    }
    t[65535] = 255;
    return t;
  }();
  return table.data();
}

struct ProfileBlock {
  ProfileBlock(int32_t n, int16_t bits, uint8_t fill = 0xA5) : block(8 * size_t(n), fill) {
    ctx.bits = bits;
    ctx.profileLength = n - 10;
    ctx.screenTable = TestScreenTable();
    uint8_t* base = block.data();
    ctx.profileR = base;
    ctx.profileG = base + n;
    ctx.profileB = base + 2 * n;
    ctx.profileScratch = base + 3 * n;
    ctx.profile16R = reinterpret_cast<uint16_t*>(base);
    ctx.profile16G = reinterpret_cast<uint16_t*>(base) + n;
    ctx.profile16B = reinterpret_cast<uint16_t*>(base) + 2 * n;
    ctx.profile16Scratch = reinterpret_cast<uint16_t*>(base) + 3 * n;
  }
  // Sample i of channel c (0 red, 1 green, 2 blue, 3 scratch) of the live depth.
  int32_t At(int c, int32_t i) const {
    if (ctx.bits == 16) {
      const uint16_t* views[] = {ctx.profile16R, ctx.profile16G, ctx.profile16B,
                                 ctx.profile16Scratch};
      return views[c][i];
    }
    const uint8_t* views[] = {ctx.profileR, ctx.profileG, ctx.profileB, ctx.profileScratch};
    return views[c][i];
  }
  void Set(int c, int32_t i, int32_t v) {
    if (ctx.bits == 16) {
      uint16_t* views[] = {ctx.profile16R, ctx.profile16G, ctx.profile16B};
      views[c][i] = static_cast<uint16_t>(v);
    } else {
      uint8_t* views[] = {ctx.profileR, ctx.profileG, ctx.profileB};
      views[c][i] = static_cast<uint8_t>(v);
    }
  }
  std::vector<uint8_t> block;  // 8n bytes: std::vector storage is aligned for u16
  FrameContext ctx{};
};
