// Zeroing allocation hooks in the engine, with failure injection, while an
// AllocHooks lives.
#pragma once

#include <cstdint>

struct AllocHooks {
  AllocHooks();
  ~AllocHooks();
  // Allocations from the n-th from now (0 the next) on return null; -1: never.
  static void FailAfter(int successes);
  // Only the k-th allocation from now (0 the next) returns null.
  static void FailAt(int k);
  static int Live();   // blocks not given back
  static int Calls();  // allocations asked for
  static uint32_t LastSize();  // the size of the last allocation asked for
};
