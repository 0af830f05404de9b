// The Brio edition's own handlers: its parameter set and its About box.
#pragma once

#include "host/api/HostApi.h"
#include "host/win32/Win32.h"
#include "resources/ModuleResources.h"

// Adds the Brio parameter set (the 66-preset popup, scale from 0).
HostErr BrioParamsSetup(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output);

// Shows the About box; returns 0 whatever the box did.
HostErr BrioAbout(HostInData* in, HostOutData* out, HostParam* params[], HostWorld* output);

// Shows dialog 120 modally over `owner` and returns the dialog's result.
INT_PTR ShowAboutDialog(HWND owner);

// The About box's procedure: centres it at init; Enter (the default button's
// command 1) and a left click on the picture close it with 1.
INT_PTR AboutDialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// The About box's resources, carried in the module's resource store: dialog
// 120 and the 340 x 260 splash bitmap 113.
constexpr uint16_t kAboutDialogId = kAboutDialogResourceId;
constexpr uint16_t kSplashBitmapId = kSplashBitmapResourceId;
constexpr int kSplashWidth = 340;
constexpr int kSplashHeight = 260;
