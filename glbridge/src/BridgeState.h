// Process-wide state of the bridge: mode flags, texture limits, the input
// description and the platform handles. One instance for the whole process.
#pragma once

#include <cstdint>

#include "glbridge/glbridge.h"

namespace brg {

inline constexpr int kFirstFlag = BRG_WINDOW;
inline constexpr int kLastFlag = BRG_ZERO_SIZE_WINDOW;
inline constexpr int kFlagCount = kLastFlag - kFirstFlag + 1;

struct BridgeState {
  uint8_t flags[kFlagCount];
  int32_t maxTexWidth;
  int32_t maxTexHeight;
  // Input description: the host image the next upload, display or read-back uses.
  int32_t widthInput;
  int32_t heightInput;
  int32_t hViewOffset;
  int32_t vViewOffset;
  int32_t rowLengthInput;
  int32_t rowLengthOutput;
  void* pInput;
  // Platform handles.
  HINSTANCE hinstApp;
  HWND hwndPlatform;
  HWND hwndParent;
  HWND hwndOGL;
  HDC hdcWindow;
  HGLRC hglrcWindow;
  HDC hdcPbuffer;
  HGLRC hglrcPbuffer;
};

BridgeState& State();

// True when id names one of the fifteen flags.
inline bool IsFlagId(int id) { return id >= kFirstFlag && id <= kLastFlag; }
inline bool Flag(int id) { return IsFlagId(id) && State().flags[id - kFirstFlag] != 0; }
inline void SetFlag(int id, bool on) {
  if (IsFlagId(id)) State().flags[id - kFirstFlag] = on ? 1 : 0;
}

// Stores the GL window parent found by start-up.
HWND SetHwndParent(HWND window);

// Pixels covered by a host buffer from its first pixel to its last one.
inline int64_t SpanPixels(int width, int height, int rowLength) {
  if (width <= 0 || height <= 0) return 0;
  return int64_t{width} + int64_t{rowLength} * (int64_t{height} - 1);
}

}  // namespace brg
