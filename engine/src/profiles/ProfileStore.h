// Sample access shared by the profile shapes: the three colour channels of
// the live view (8 or 16 bits), the clear of overwrite mode, the store of one
// clamped value in overwrite or screen mode, and the skeleton of the shapes
// with a linear edge.
#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/Maths.h"
#include "engine/RadialProfile.h"
#include "records/BridgeTypes.h"

namespace profile {

inline uint8_t* Channel8(FrameContext& c, int channel) {
  return channel == 0 ? c.profileR : channel == 1 ? c.profileG : c.profileB;
}
inline uint16_t* Channel16(FrameContext& c, int channel) {
  return channel == 0 ? c.profile16R : channel == 1 ? c.profile16G : c.profile16B;
}
inline float ChannelMax(const FrameContext& c) { return c.bits == 16 ? 65535.0f : 255.0f; }

// Overwrite mode: zero the samples from `from` to profileLength - 1.
inline void ClearTail(FrameContext& c, int32_t from) {
  from = std::max(from, 0);
  const int32_t length = c.profileLength;
  if (from >= length) return;
  for (int channel = 0; channel < 3; ++channel) {
    if (c.bits == 16)
      std::fill(Channel16(c, channel) + from, Channel16(c, channel) + length, uint16_t{0});
    else
      std::fill(Channel8(c, channel) + from, Channel8(c, channel) + length, uint8_t{0});
  }
}

// Stores a value already clamped to the channel range, truncated toward zero;
// screen mode screens it over the stored sample.
inline void Store(FrameContext& c, int channel, int32_t i, float value, ProfileMode mode) {
  if (c.bits == 16) {
    uint16_t* p = Channel16(c, channel);
    const auto x = static_cast<uint16_t>(value);
    p[i] = mode == ProfileMode::kOverwrite ? x : Screen16(p[i], x);
  } else {
    uint8_t* p = Channel8(c, channel);
    const auto x = static_cast<uint8_t>(value);
    p[i] = mode == ProfileMode::kOverwrite ? x : c.screenTable[p[i] * 256 + x];
  }
}

// level x v / 256 for a fall-off factor v of the live depth, clamped.
inline void StoreLevels(FrameContext& c, int32_t i, const float level[3], float v,
                        ProfileMode mode) {
  const float top = ChannelMax(c);
  for (int channel = 0; channel < 3; ++channel)
    Store(c, channel, i, std::clamp(level[channel] * v / 256.0f, 0.0f, top), mode);
}

// The shapes with a linear edge (the ring and the ramp disc): n = 4 x radius
// samples (the radius at least minRadius, n cut at the profile's length), each
// the levels times the full depth less `slope` per sample of edgeDistance(i,
// n, w), where w = width (at least 4) and slope = depth / w.
template <class EdgeDistance>
void LinearEdgeShape(FrameContext& c, float radius, float minRadius, ProfileLevels levels,
                     ProfileMode mode, int16_t width, EdgeDistance edgeDistance) {
  radius = std::max(radius, minRadius);
  const float n = std::min(4.0f * radius, float(c.profileLength));
  const float w = float(std::max<int16_t>(width, 4));
  const float top = ChannelMax(c);
  const float slope = (c.bits == 16 ? 65536.0f : 256.0f) / w;
  if (mode == ProfileMode::kOverwrite) ClearTail(c, FloatToInt(n));
  const float level[3] = {float(levels.r), float(levels.g), float(levels.b)};
  for (int32_t i = 0; float(i) < n; ++i) {
    const float v = std::clamp(top - slope * edgeDistance(float(i), n, w), 0.0f, top);
    StoreLevels(c, i, level, v, mode);
  }
}

}  // namespace profile
