// The host's side of the dialog stand-in: the messages the next dialog box
// receives, and what the last one showed.
#pragma once

#include "host/win32/Win32.h"

struct HcDialogMessage {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};
inline constexpr HcDialogMessage kHcPressEnter = {WM_COMMAND, IDOK, 0};
inline constexpr HcDialogMessage kHcPressEscape = {WM_COMMAND, IDCANCEL, 0};
inline constexpr HcDialogMessage kHcLeftClick = {WM_LBUTTONUP, 0, 0};

// The messages (at most 16) the next dialog box receives after its init
// message; the script is used once.
HC_WIN32_API void HcScriptDialog(const HcDialogMessage* messages, int32_t count);

// The bitmap the last dialog box showed, top-down, 3 bytes (red, green, blue)
// per pixel; valid until the next dialog box. False when it showed none.
struct HcBitmap {
  int32_t width;
  int32_t height;
  const uint8_t* rgb;
};
HC_WIN32_API bool HcLastDialogBitmap(HcBitmap* bitmap);

// ---- inspection, for tests ----
struct HcDialogEvent {
  UINT message;
  WPARAM wParam;
  INT_PTR returned;  // what the procedure returned
};
struct HcDialogRecord {
  uint16_t templateId;
  HWND owner;
  int32_t x, y, width, height;  // the window, after any SetWindowPos
  HWND insertAfter;
  UINT positionFlags;
  bool ended;  // EndDialog was called
  INT_PTR result;
  int32_t eventCount;
  HcDialogEvent events[20];  // init, scripted messages, destroy
};
// The last dialog box run (all zero before the first).
HC_WIN32_API const HcDialogRecord* HcLastDialog();
