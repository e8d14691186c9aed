// Stand-ins for the native build, which has no screen and no resources.
#include "core/Platform.h"
#include "core/Share.h"

int32_t ScreenDpiY() { return 96; }
const char* LoadResourceText(const char*) { return ""; }
void ShowInfoBox() {}
