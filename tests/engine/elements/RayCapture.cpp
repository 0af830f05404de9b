/*
 * Collects rays in globals shared by every instance, so captures must not overlap in lifetime.
 */
#include "RayCapture.h"

namespace {
std::vector<Ray> gRays;
int gFailAt = 0;
bool Capture(FrameContext&, const Ray& ray) {
  gRays.push_back(ray);
  // Tested after storing, so with gFailAt 5 the refused fifth ray is recorded too.
  return gFailAt == 0 || static_cast<int>(gRays.size()) != gFailAt;
}
}  // namespace

RayCapture::RayCapture(int failAt) {
  gRays.clear();
  gFailAt = failAt;
  SetRaySink(Capture);
}
RayCapture::~RayCapture() { SetRaySink(nullptr); }
const std::vector<Ray>& RayCapture::Rays() const { return gRays; }
