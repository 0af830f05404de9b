// The About command of the Brio edition: the splash box, shown modally.
#include "custom/BrioFrontEnd.h"
#include "engine/EntryPoint.h"

INT_PTR ShowAboutDialog(HWND owner) {
  return DialogBoxParamA(ModuleInstance, MAKEINTRESOURCEA(kAboutDialogId), owner, AboutDialogProc,
                         0);
}

HostErr BrioAbout(HostInData*, HostOutData*, HostParam*[], HostWorld*) {
  ShowAboutDialog(nullptr);  // a box that cannot be shown is not the host's concern
  return kHostErrNone;
}
