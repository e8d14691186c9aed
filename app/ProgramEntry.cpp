// Program entry: the "/ih" switch shows the information box only; otherwise
// the main scheme is built, run and destroyed.
#include <windows.h>

#include "core/CommandLine.h"
#include "core/Platform.h"

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (IsInfoSwitch(GetCommandLineA())) {
    ShowInfoBox();
    return 0;
  }
  MessageBoxA(nullptr, "The main window is not built yet.", "RMChart v1.0", MB_OK | MB_ICONINFORMATION);
  return 0;
}
