// Pieces the simulator's source files share: the handle record, the callback
// tables and the scope that makes a simulator the active one.
#pragma once

#include <cstddef>
#include <cstdint>

#include "host/sim/HostSim.h"

// Writes `count` pixels at dst's depth (ARGB, 4 or 8 bytes each) from pixels
// at src's depth, each channel as ConvertChannel gives it. With `columns`
// null the source pixels follow each other from src; otherwise pixel i is the
// source pixel columns[i] of the row that starts at src. src and dst must not
// overlap.
void ConvertPixels(const uint8_t* src, bool srcDeep, const int32_t* columns, uint8_t* dst,
                   bool dstDeep, size_t count);

// Whether a downsample factor reduces the frame: only factors below 1 do.
inline bool DownsampleReduces(HostRational f) {
  return f.den != 0 && f.num > 0 && static_cast<uint32_t>(f.num) < f.den;
}

// One host handle. The handle the plug-in holds is the address of `block`
// (the first member), so *handle is the block: the host's double indirection.
struct SimHandleRecord {
  void* block = nullptr;
  uint32_t size = 0;
  int32_t locks = 0;
  bool dead = false;  // disposed; the record stays so that a reuse is caught
  HostSim* owner = nullptr;

  HostHandle Handle() { return &block; }
};

struct HostSim::Callbacks {
  static const HostUtilCallbacks* Utils();
  static HostInteractCallbacks Interact();
  // The simulator owning a handle, among the live ones, and its record.
  static SimHandleRecord* Find(HostHandle h);
  static void Register(HostSim* sim);
  static void Unregister(HostSim* sim);
  static HostSim* FromRef(HostEffectRef ref);  // null when ref is no live simulator
  static HostSim* Newest();                    // the simulator made last, or null

  // The callbacks handed to the plug-in.
  static void* Lock(HostHandle h);
  static void Unlock(HostHandle h);
  static void Dispose(HostHandle h);
  static uint32_t Size(HostHandle h);
  static HostErr Resize(uint32_t size, HostHandle* h);
  static HostErr CbCheckout(HostEffectRef ref, int32_t index, int32_t time, int32_t step,
                            uint32_t scale, HostParam* out);
  static HostErr CbCheckin(HostEffectRef ref, HostParam* param);
  static HostErr CbAddParam(HostEffectRef ref, int32_t index, HostParam* def);
  static HostErr CbProgress(HostEffectRef ref, int32_t count, int32_t total);
  static HostErr CbCopy(HostEffectRef ref, HostWorld* src, HostWorld* dst, const HostRect* srcRect,
                        const HostRect* dstRect);
  static HostErr CbPlatformData(HostEffectRef ref, int32_t which, void* out);
};

// Makes a simulator the one that answers handle allocations on this thread
// while it lives.
class ActiveSimScope {
 public:
  explicit ActiveSimScope(HostSim* sim);
  ~ActiveSimScope();
  ActiveSimScope(const ActiveSimScope&) = delete;
  ActiveSimScope& operator=(const ActiveSimScope&) = delete;

 private:
  HostSim* previous_;
};
