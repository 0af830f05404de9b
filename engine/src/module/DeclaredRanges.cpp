/*
 * Remembers the valid range of each slider the plug-in declares and forces later parameter values
 * into it. Ranges are cleared and recorded during the params setup, by parameter index, in one
 * table shared by the whole module. ClampedParams then works on copies of the host's parameters,
 * so the host's own values stay as they were.
 */
#include "engine/DeclaredRanges.h"

#include <algorithm>

namespace {

struct DeclaredRange {
  int32_t type = -1;  // kParamSlider or kParamFixedSlider; -1: none
  int32_t min = 0, max = 0;
};

std::array<DeclaredRange, kMaxDeclaredParams>& Ranges() {
  static std::array<DeclaredRange, kMaxDeclaredParams> ranges;
  return ranges;
}

}  // namespace

void ClearDeclaredRanges() { Ranges().fill(DeclaredRange{}); }

void RecordDeclaredRange(int32_t index, const HostParam& def) {
  if (index < 0 || index >= kMaxDeclaredParams) return;
  DeclaredRange range;
  if (def.type == kParamSlider) {
    range = {kParamSlider, def.u.slider.validMin, def.u.slider.validMax};
  } else if (def.type == kParamFixedSlider) {
    range = {kParamFixedSlider, def.u.fixedSlider.validMin, def.u.fixedSlider.validMax};
  }
  // std::clamp requires min <= max, so a range declared backwards is turned round here.
  if (range.min > range.max) std::swap(range.min, range.max);
  Ranges()[static_cast<size_t>(index)] = range;
}

void ClampToDeclaredRange(int32_t index, HostParam* value) {
  if (value == nullptr || index < 0 || index >= kMaxDeclaredParams) return;
  const DeclaredRange& range = Ranges()[static_cast<size_t>(index)];
  if (range.type == kParamFixedSlider) {
    value->u.fixedSlider.value = std::clamp(value->u.fixedSlider.value, range.min, range.max);
  } else if (range.type == kParamSlider) {
    // Just the low 16 bits count, read as signed: 65537 becomes 1, and 40000 becomes -25536, which
    // a range of 1..100 raises to 1.
    const auto low = static_cast<int16_t>(static_cast<uint16_t>(value->u.slider.value & 0xFFFF));
    value->u.slider.value = std::clamp<int32_t>(low, range.min, range.max);
  }
}

ClampedParams::ClampedParams(HostParam* params[], int32_t count) {
  const int32_t n = params == nullptr ? 0 : std::clamp(count, 0, kMaxDeclaredParams);
  for (int32_t i = 0; i < n; ++i) {
    // A null entry is skipped and gets no copy.
    if (params[i] == nullptr) continue;
    copies_[static_cast<size_t>(i)] = *params[i];
    ClampToDeclaredRange(i, &copies_[static_cast<size_t>(i)]);
    pointers_[static_cast<size_t>(i)] = &copies_[static_cast<size_t>(i)];
  }
}
