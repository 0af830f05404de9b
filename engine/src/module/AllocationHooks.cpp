// The zero-filling allocator the engine's hooks use (FlareEngine::zeroAlloc).
#include <cstdlib>
#include <cstring>

#include "engine/EntryPoint.h"

void* AllocZeroed(uint32_t size) {
  void* block = std::malloc(size);
  if (block) std::memset(block, 0, size);
  return block;
}
