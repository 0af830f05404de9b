/*
 * Copies and clears raw bytes; a zero count never touches the pointers, so they may be null.
 */
#include <cstring>

#include "engine/FrameRender.h"

void CopyBytes(const void* source, void* destination, size_t count) {
  if (count > 0) std::memcpy(destination, source, count);
}

void ZeroBytes(void* destination, size_t count) {
  if (count > 0) std::memset(destination, 0, count);
}
