// The module's allocation hooks and the zero-filling allocator.
#include <cstdlib>
#include <cstring>

#include "engine/EntryPoint.h"

namespace {
AllocHook gAllocHook = nullptr;
AllocHook gZeroAllocHook = nullptr;
FreeHook gFreeHook = nullptr;
}  // namespace

void SetAllocHook(AllocHook hook) { gAllocHook = hook; }
void SetZeroAllocHook(AllocHook hook) { gZeroAllocHook = hook; }
void SetFreeHook(FreeHook hook) { gFreeHook = hook; }
AllocHook GetAllocHook() { return gAllocHook; }
AllocHook GetZeroAllocHook() { return gZeroAllocHook; }
FreeHook GetFreeHook() { return gFreeHook; }

void* AllocZeroed(uint32_t size) {
  void* block = std::malloc(size);
  if (block) std::memset(block, 0, size);
  return block;
}
