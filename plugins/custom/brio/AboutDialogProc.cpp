// The About box's procedure.
#include "custom/BrioFrontEnd.h"

INT_PTR AboutDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM) {
  switch (message) {
    case WM_INITDIALOG:
      // Centred on the screen at the picture's size, without taking the focus.
      SetWindowPos(window, HWND_TOP, (GetSystemMetrics(SM_CXSCREEN) - kSplashWidth) / 2,
                   (GetSystemMetrics(SM_CYSCREEN) - kSplashHeight) / 2, kSplashWidth,
                   kSplashHeight, SWP_NOACTIVATE);
      return TRUE;
    case WM_COMMAND:
      // Only the default button (Enter) closes the box; Escape's cancel does not.
      if (wParam == IDOK) EndDialog(window, 1);
      return TRUE;
    case WM_LBUTTONUP:
      EndDialog(window, 1);
      return TRUE;
    case WM_DESTROY:
      return TRUE;
    default:
      return FALSE;
  }
}
