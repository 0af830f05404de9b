#include <cmath>

#include "engine/RayDrawing.h"

bool RayDrawsNothing(const Ray& ray) {
  if (!std::isfinite(ray.x0) || !std::isfinite(ray.y0) || !std::isfinite(ray.x1) ||
      !std::isfinite(ray.y1) || !std::isfinite(ray.r) || !std::isfinite(ray.g) ||
      !std::isfinite(ray.b) || !std::isfinite(ray.width))
    return true;
  if (ray.width <= 0) return true;
  if (ray.r <= 0 && ray.g <= 0 && ray.b <= 0) return true;
  // Coincident ends have no direction: nothing to draw on either path.
  return ray.x0 == ray.x1 && ray.y0 == ray.y1;
}
