#include <cstring>

#include "HostParams.h"
#include "engine/FrameSetup.h"
#include "engine/ParamRoles.h"

namespace {

// The alpha-weighted centre of a layer in its own pixel co-ordinates; false
// when every pixel is transparent. Sums are 64-bit: an opaque 16-bit 4K layer
// overflows 32 bits many times over.
bool AlphaCentre(const HostWorld& w, float* x, float* y) {
  const bool deep = (w.flags & kWorldFlagDeep) != 0;
  uint64_t s = 0, sx = 0, sy = 0;
  for (int32_t row = 0; row < w.height; ++row) {
    const uint8_t* p = w.data + int64_t{row} * w.rowBytes;
    uint64_t rowSum = 0, rowSx = 0;
    for (int32_t col = 0; col < w.width; ++col) {
      uint32_t a;
      if (deep) {
        uint16_t v;
        std::memcpy(&v, p + int64_t{col} * 8, 2);
        a = v;
      } else {
        a = p[int64_t{col} * 4];
      }
      rowSum += a;
      rowSx += uint64_t{a} * uint32_t(col);
    }
    s += rowSum;
    sx += rowSx;
    sy += rowSum * uint32_t(row);
  }
  if (s == 0) return false;
  *x = static_cast<float>(double(sx) / double(s));
  *y = static_cast<float>(double(sy) / double(s));
  return true;
}

// The point as the render passes it: 16.16 pixels of the frame.
void RenderPoint(HostParam* params[], float* x, float* y) {
  const HostParam* point = frame::ParamOf(params, kRoleLightPosition);
  *x = point ? float(point->u.point.xValue) / 65536.0f : 0.0f;
  *y = point ? float(point->u.point.yValue) / 65536.0f : 0.0f;
}

// A checked-out point is a 16.16 fraction of the layer: the factor that turns
// it into frame pixels.
float PointFactor(const HostInData* in, int32_t size, HostRational factor) {
  if (int64_t{factor.den} > factor.num) return float(size) * float(factor.num) / float(factor.den);
  const bool premiere = std::memcmp(in->applId, "PrMr", 4) == 0;
  return premiere ? 1.0f : float(size);
}

}  // namespace

HostErr GetLightPosition(HostInData* in, HostOutData*, HostParam* params[], HostWorld*, float* x,
                         float* y, bool next) {
  // Until something better is known the light sits at the point, so a failed
  // check-out never leaves the position undefined.
  RenderPoint(params, x, y);
  const int32_t t = next ? frame::NextFrameTime(in) : in->currentTime;
  const int32_t layerIndex = RoleIndex(kRoleLocationLayer);
  HostParam layer{};
  if (layerIndex >= 0) {
    if (const HostErr err = frame::Checkout(in, layerIndex, t, &layer); err != kHostErrNone)
      return err;
  }
  const bool centred = layerIndex >= 0 && frame::HasPixels(layer.u.layer.world) &&
                       AlphaCentre(layer.u.layer.world, x, y);

  HostErr pointErr = kHostErrNone;
  const int32_t pointIndex = RoleIndex(kRoleLightPosition);
  if (!centred && next && pointIndex >= 0) {
    HostParam point{};
    pointErr = frame::Checkout(in, pointIndex, t, &point);
    if (pointErr == kHostErrNone) {
      *x = float(point.u.point.xValue) / 65536.0f * PointFactor(in, in->width, in->downsampleX);
      *y = float(point.u.point.yValue) / 65536.0f * PointFactor(in, in->height, in->downsampleY);
      frame::Checkin(in, &point);
    }
  }
  const HostErr checkinErr = layerIndex >= 0 ? frame::Checkin(in, &layer) : kHostErrNone;
  return pointErr != kHostErrNone ? pointErr : checkinErr;
}
