// rmchart.dll's start: the API gets the Windows platform (ANSI texts, chart windows,
// GDI+ pictures) while the DLL loads. SetPlatform only stores function pointers, so
// this is safe under the loader lock; GDI+ itself starts on first use.
#include "api/ChartWindow.h"

namespace {

[[maybe_unused]] const bool kPlatformInstalled = (rmc::InstallWinPlatform(), true);

}  // namespace
