// A capture sink in place of DrawRay: every ray a renderer hands on while a
// RayCapture lives.
#pragma once

#include <vector>

#include "engine/RayDrawing.h"

// With failAt = k the k-th ray (1-based) is refused.
class RayCapture {
 public:
  explicit RayCapture(int failAt = 0);
  ~RayCapture();
  const std::vector<Ray>& Rays() const;
};
