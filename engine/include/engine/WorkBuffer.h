// Zero-filled work memory for one drawing call, taken from the engine's
// allocation hooks and given back when the buffer goes out of scope.
#pragma once

#include <cstdint>

#include "engine/FlareEngine.h"

// One failure policy for every user: without both hooks, for a size beyond the
// hooks' 32-bit argument, or when the hook refuses, the buffer is empty and
// the caller reports that work memory was not available. A buffer gives its
// block back through the release hook it was taken with.
class WorkBuffer {
 public:
  explicit WorkBuffer(uint64_t bytes) {
    const FlareEngine& engine = Engine();
    if (!engine.zeroAlloc || !engine.free || bytes > UINT32_MAX) return;
    block_ = engine.zeroAlloc(static_cast<uint32_t>(bytes));
    if (block_) release_ = engine.free;
  }
  ~WorkBuffer() {
    if (block_) release_(block_);
  }
  WorkBuffer(const WorkBuffer&) = delete;
  WorkBuffer& operator=(const WorkBuffer&) = delete;

  explicit operator bool() const { return block_ != nullptr; }
  template <typename T>
  T* As() const {
    return static_cast<T*>(block_);
  }

 private:
  void* block_ = nullptr;
  FreeHook release_ = nullptr;
};
