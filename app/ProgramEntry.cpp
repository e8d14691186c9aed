// Program entry: the "/ih" switch shows the information box only; otherwise
// the main scheme is built, run until its form closes, and destroyed.
#include <windows.h>
// GDI+ needs min/max and the COM declarations of windows.h.
#include <algorithm>
using std::max;
using std::min;
#include <gdiplus.h>

#include "app/AboutItem.h"
#include "app/nuMainForm_3C9C7C0.h"
#include "core/CommandLine.h"
#include "core/Platform.h"
#include "core/Scheme.h"
#include "win/nuMainForm.h"
#include "winlib/Notice.h"
#include "winlib/WinObj.h"

namespace {

// A GDI+ session for the life of the program. The charting library does not rely
// on it: rmchart.dll starts GDI+ itself when it first draws and keeps it started
// (GDI+ must not be shut down from DllMain). GDI+ counts its starts, so this
// session's end does not stop the library's.
class GdiplusSession {
 public:
  GdiplusSession() {
    Gdiplus::GdiplusStartupInput input;  // version 1
    ok_ = Gdiplus::GdiplusStartup(&token_, &input, nullptr) == Gdiplus::Ok;
  }
  ~GdiplusSession() {
    if (ok_) Gdiplus::GdiplusShutdown(token_);
  }
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;

 private:
  ULONG_PTR token_ = 0;
  bool ok_ = false;
};

}  // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int) {
  if (IsInfoSwitch(GetCommandLineA())) {
    ShowInfoBox();
    return 0;
  }
  GdiplusSession gdiplus;
  auto* scheme = new TClassMainForm_3C9C7C0();
  MainScheme = scheme;
  scheme->Form->Run();
  AddAboutItem(*scheme->Form->Window);
  winlib::MessageLoop();
  winlib::CloseNotices();
  delete scheme;
  MainScheme = nullptr;
  return 0;
}
