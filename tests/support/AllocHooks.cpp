#include "AllocHooks.h"

#include <climits>
#include <cstdint>
#include <cstdlib>

#include "engine/FlareEngine.h"

namespace {
int gCalls = 0;
int gLive = 0;
uint32_t gLastSize = 0;
int gFailFrom = -1, gFailEnd = -1;  // allocations [from, end) fail

void* TestZeroAlloc(uint32_t size) {
  const int n = gCalls++;
  gLastSize = size;
  if (n >= gFailFrom && n < gFailEnd) return nullptr;
  ++gLive;
  return std::calloc(size ? size : 1, 1);
}
void TestFree(void* block) {
  if (block) --gLive;
  std::free(block);
}
}  // namespace

AllocHooks::AllocHooks() {
  gCalls = 0;
  gLive = 0;
  gLastSize = 0;
  gFailFrom = gFailEnd = -1;
  Engine().zeroAlloc = TestZeroAlloc;
  Engine().free = TestFree;
}
AllocHooks::~AllocHooks() { gFailFrom = gFailEnd = -1; }

void AllocHooks::FailAfter(int successes) {
  if (successes < 0) {
    gFailFrom = gFailEnd = -1;
    return;
  }
  gFailFrom = gCalls + successes;
  gFailEnd = INT_MAX;
}
void AllocHooks::FailAt(int k) {
  gFailFrom = gCalls + k;
  gFailEnd = gFailFrom + 1;
}
int AllocHooks::Live() { return gLive; }
int AllocHooks::Calls() { return gCalls; }
uint32_t AllocHooks::LastSize() { return gLastSize; }
