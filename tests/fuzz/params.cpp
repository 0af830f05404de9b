// Raw parameter values and keyframes as a damaged project or a careless host
// may give them, then a small render on both paths at both depths.
//
// Input: one byte of frame settings (bit 0 motion blur, bit 1 high quality,
// bit 2 half-size downsample), then records of ten bytes: parameter index,
// kind, and two 32-bit values. Kind 0 sets the static value, 1 a keyframe at
// the frame's start and 2 one at the next frame time (v, y; a colour takes
// its bytes from v), 3 gives a layer parameter a small image, 4 takes it away.
#include <cstring>
#include <vector>

#include "FuzzHost.h"

namespace {

int32_t Int32At(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return static_cast<int32_t>(v);
}

bool IsLayer(int32_t index) {
  return index == 0 || index == brio::kLocationLayer || index == brio::kObscurationLayer;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1) return 0;
  HostSim& sim = FuzzBrio();
  const int32_t count = sim.ParamCount();
  static const std::vector<SimValue> defaults = [&sim, count] {
    std::vector<SimValue> values;
    for (int32_t index = 0; index < count; ++index) values.push_back(sim.ValueAt(index, 0));
    return values;
  }();
  const uint8_t frame = data[0];
  sim.SetShutterAngle(frame & 1 ? 1 << 15 : 0);
  sim.SetQuality(frame & 2 ? 1 : 0);
  const HostRational down = frame & 4 ? HostRational{1, 2} : HostRational{1, 1};
  sim.SetDownsample(down, down);
  for (size_t at = 1; at + 10 <= size; at += 10) {
    const int32_t index = data[at] % count;
    const uint8_t kind = data[at + 1] % 5;
    const int32_t v = Int32At(data + at + 2), y = Int32At(data + at + 6);
    SimValue value{v, y, {}};
    std::memcpy(&value.colour, data + at + 2, sizeof value.colour);
    if (index == 0) continue;  // the input layer stays the frame's source
    if (kind <= 2 && !IsLayer(index)) {
      if (kind == 0)
        sim.SetValue(index, value);
      else
        sim.SetKey(index, kind == 1 ? 0 : 1, value);
    } else if (kind == 3 && IsLayer(index)) {
      sim.SetLayer(index, MakePattern(1 + (v & 15), 1 + (y & 15), (v >> 8) & 1));
    } else if (kind == 4 && IsLayer(index)) {
      sim.ClearLayer(index);
    }
  }
  RenderOnBothPaths(sim, DeepOnGpu(size));

  // Back to the defaults for the next input.
  for (int32_t index = 1; index < count; ++index) {
    if (IsLayer(index)) {
      sim.ClearLayer(index);
    } else {
      sim.ClearKeys(index);
      sim.SetValue(index, defaults[static_cast<size_t>(index)]);
    }
  }
  sim.SetShutterAngle(0);
  sim.SetQuality(0);
  sim.SetDownsample(HostRational{1, 1}, HostRational{1, 1});
  return 0;
}
