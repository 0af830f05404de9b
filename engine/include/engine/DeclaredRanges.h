// The valid ranges a module declares for its sliders, and the values of the
// host held to them. A damaged project, or a host that does not enforce the
// ranges, can hand a render any 32-bit value; every slider is brought into
// its declared valid range before the engine or a front end uses it.
//
// The ranges are recorded as the params setup adds the parameters (the engine
// watches the host's add-parameter callback), so they are exactly what the
// host was told. Angles, points, colours, popups, checkboxes and layers
// declare no range and pass unchanged.
#pragma once

#include <array>
#include <cstdint>

#include "host/api/HostApi.h"

// The most parameters whose ranges are kept (every module has far fewer).
constexpr int32_t kMaxDeclaredParams = 64;

// Forgets every recorded range (the params setup starts from none).
void ClearDeclaredRanges();
// Notes the valid range of the parameter the host added at index.
void RecordDeclaredRange(int32_t index, const HostParam& def);
// A value of parameter index as the engine uses it: a fixed-point slider held
// to its valid range; an integer slider as the signed value of its low 16 bits
// (the width the element fields keep), then held to its valid range.
void ClampToDeclaredRange(int32_t index, HostParam* value);

// The render's parameter array with every slider held to its range: copies of
// the records, so that the host's own stay as they are.
class ClampedParams {
 public:
  ClampedParams(HostParam* params[], int32_t count);
  ClampedParams(const ClampedParams&) = delete;
  ClampedParams& operator=(const ClampedParams&) = delete;
  HostParam** Array() { return pointers_.data(); }

 private:
  std::array<HostParam, kMaxDeclaredParams> copies_{};
  std::array<HostParam*, kMaxDeclaredParams> pointers_{};
};
