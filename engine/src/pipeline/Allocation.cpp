/*
 * Routes memory requests through the engine's hooks, each falling back to the C library while
 * unset. Refused sizes, zero included, come back as null, so callers must check.
 */
#include <cstdlib>

#include "HostParams.h"

// Sizes beyond the hooks' 32-bit argument are refused rather than wrapped.
void* frame::PlainAlloc(uint64_t size) {
  if (size == 0 || size > UINT32_MAX) return nullptr;
  const FlareEngine& engine = Engine();
  return engine.alloc ? engine.alloc(static_cast<uint32_t>(size)) : std::malloc(size);
}

void* frame::ZeroAlloc(uint64_t size) {
  if (size == 0 || size > UINT32_MAX) return nullptr;
  const FlareEngine& engine = Engine();
  return engine.zeroAlloc ? engine.zeroAlloc(static_cast<uint32_t>(size)) : std::calloc(1, size);
}

void frame::Release(void* block) {
  if (block == nullptr) return;
  const FlareEngine& engine = Engine();
  // The hook is looked up now, not remembered from the allocation, so it must match whichever
  // allocator made the block.
  if (engine.free)
    engine.free(block);
  else
    std::free(block);
}
