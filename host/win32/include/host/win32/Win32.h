// Our stand-in for the few Win32 calls the plug-ins make: the modal dialog box
// of the About command over a dialog record, and module resources. It lives
// in a small shared library (libhcwin32.so) that the plug-ins and the host
// command both link, as they would link the system's library, so the dialog
// state the host scripts is the state the plug-in's dialog runs on.
#pragma once

#include <cstdint>

#define HC_WIN32_API extern "C" __attribute__((visibility("default")))

using HWND = void*;
using HINSTANCE = void*;
using UINT = uint32_t;
using WPARAM = uintptr_t;
using LPARAM = intptr_t;
using INT_PTR = intptr_t;
using BOOL = int32_t;
using DLGPROC = INT_PTR (*)(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

#ifndef TRUE
#define TRUE 1
#endif
#ifndef FALSE
#define FALSE 0
#endif

// Messages, command ids and other constants, with their system values.
constexpr UINT WM_DESTROY = 0x0002;
constexpr UINT WM_INITDIALOG = 0x0110;
constexpr UINT WM_COMMAND = 0x0111;
constexpr UINT WM_LBUTTONUP = 0x0202;
constexpr WPARAM IDOK = 1;      // the default button: Enter
constexpr WPARAM IDCANCEL = 2;  // Escape
constexpr int SM_CXSCREEN = 0;
constexpr int SM_CYSCREEN = 1;
constexpr UINT SWP_NOACTIVATE = 0x0010;
#define HWND_TOP (static_cast<HWND>(nullptr))

// Resource types.
constexpr uint16_t RT_BITMAP = 2;
constexpr uint16_t RT_DIALOG = 5;

inline const char* MAKEINTRESOURCEA(uint16_t id) {
  return reinterpret_cast<const char*>(static_cast<uintptr_t>(id));
}

// Runs the dialog of template `templateName` (an ordinal) modally: sends the
// init message (lParam = initParam), then the messages the host has scripted,
// each until the procedure ends the box, then the destroy message. Returns
// EndDialog's result; -1 when the template is not found, or when the script
// runs out before the box is ended (it is then torn down).
HC_WIN32_API INT_PTR DialogBoxParamA(HINSTANCE instance, const char* templateName, HWND owner,
                                     DLGPROC procedure, LPARAM initParam);
// Moves and sizes the running dialog's window. FALSE for an unknown window.
HC_WIN32_API BOOL SetWindowPos(HWND window, HWND insertAfter, int x, int y, int width,
                               int height, UINT flags);
// SM_CXSCREEN and SM_CYSCREEN of a 1024 x 768 screen; 0 for other indexes.
HC_WIN32_API int GetSystemMetrics(int index);
// Ends the running dialog with `result` once its procedure returns.
HC_WIN32_API BOOL EndDialog(HWND window, INT_PTR result);

// ---- resources of a module ----
// As the system's loader does, the stand-in finds a module's resources in its
// file: the module that holds an address is found through the dynamic
// loader, and its file's resource store is read (once) with the host's
// module-file reader. The data stays valid until the process ends.
struct HcResource {
  uint16_t type;  // RT_BITMAP (a DIB without its file header), RT_DIALOG (a DLGTEMPLATE)
  uint16_t id;
  const uint8_t* data;
  uint32_t size;
};
// The resource of the module that holds address `instance` (any address in
// it, such as the instance the loader gave), or of the data file `instance`
// names. Null when none is found.
HC_WIN32_API const HcResource* HcFindResource(HINSTANCE instance, uint16_t type, uint16_t id);

// A module file opened for its resources only, as a data file: nothing of it
// runs. Null when the file cannot be read or its resources are damaged.
constexpr uint32_t LOAD_LIBRARY_AS_DATAFILE = 0x00000002;
HC_WIN32_API HINSTANCE LoadLibraryExA(const char* path, void* file, uint32_t flags);
// Closes a data file that LoadLibraryExA opened. FALSE for any other handle.
HC_WIN32_API BOOL FreeLibrary(HINSTANCE module);
