// The Windows side of the API: texts in the ANSI code page, chart windows, GDI+ pictures.
#include <string>

#include "api/ChartWindow.h"

namespace rmc {

namespace {

// Callers' texts are in the process's ANSI code page (CP_ACP); the model holds UTF-8.
std::string AnsiToUtf8(const char* s, size_t n) {
  if (n == 0) return {};
  int wn = MultiByteToWideChar(CP_ACP, 0, s, int(n), nullptr, 0);
  if (wn <= 0) return {};
  std::wstring w(size_t(wn), L'\0');
  MultiByteToWideChar(CP_ACP, 0, s, int(n), w.data(), wn);
  int un = WideCharToMultiByte(CP_UTF8, 0, w.data(), wn, nullptr, 0, nullptr, nullptr);
  std::string u(size_t(std::max(un, 0)), '\0');
  if (un > 0) WideCharToMultiByte(CP_UTF8, 0, w.data(), wn, u.data(), un, nullptr, nullptr);
  return u;
}

std::unique_ptr<ChartHost> MakeWindow(void* parent, int x, int y, const Chart& c, int& error) {
  return ChartWindow::Create(static_cast<HWND>(parent), x, y, c, error);
}

std::unique_ptr<ChartHost> MakeMemoryHost(const Chart&, int& error) {
  return ChartWindow::CreateWindowless(error);
}

}  // namespace

void InstallWinPlatform() { SetPlatform(Platform{AnsiToUtf8, MakeWindow, PictureLoads, MakeMemoryHost}); }

}  // namespace rmc
