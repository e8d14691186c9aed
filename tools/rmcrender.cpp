// rmcrender FILE.rmc OUT.png [WIDTH HEIGHT] [--dpi=N] [--pictures DIR]
// Renders a chart file to a picture through the library's API, as a chart without a
// window that draws into memory, in the format the output's extension names: .png, .bmp,
// .jpg/.jpeg, .gif, .tif/.tiff, or the vector formats .svg and .emf; at N DPI (48 to 960,
// default 96) the chart's sizes and, without WIDTH HEIGHT, the picture's are the file's
// times N / 96. The file's background picture is read from the file's own folder, or
// from DIR (RMC_SETPICTUREFOLDER); a file whose picture name reaches outside is refused,
// one whose picture cannot be read is drawn without it (a warning on stderr).
// Exit codes: 0 done, 1 usage, 2 the chart file cannot be read, 3 it is not a valid
// chart file, 4 the image cannot be rendered or written, 5 the output's extension
// names no picture format, 6 the output is the chart file itself, 7 out of memory.
#include <windows.h>
// After windows.h, whose types it uses (a sorted include block would put it first).
#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "rmchart/api/Api.h"
#include "rmchart/api/ChartWindow.h"
#include "rmchart/platform/Widen.h"
#include "rmchart/render/Export.h"
#include "rmchart/render/Render.h"
#include "rmchart/rmchart.h"

namespace {

enum Exit {
  kDone = 0,
  kUsage = 1,
  kUnreadable = 2,
  kInvalid = 3,
  kNotWritten = 4,
  kUnknownFormat = 5,
  kSelf = 6,
  kOutOfMemory = 7
};

int Usage() {
  std::fprintf(stderr,
               "usage: rmcrender FILE.rmc OUT.png [WIDTH HEIGHT] [--dpi=N] [--pictures DIR]\n"
               "Renders the chart file to a picture, at the size stored in the file or at WIDTH x HEIGHT.\n"
               "--dpi=N (48 to 960) scales the chart and the file's size by N / 96.\n"
               "--pictures DIR reads the file's background picture from DIR (and lets the file name\n"
               "one by an absolute path inside DIR) instead of from the file's own folder.\n"
               "The output's extension names the format: .png, .bmp, .jpg, .jpeg, .gif, .tif, .tiff,\n"
               ".svg or .emf.\n");
  return kUsage;
}

std::string Narrow(const wchar_t* w) {
  const int n = WideCharToMultiByte(CP_UTF8, 0, w, -1, nullptr, 0, nullptr, nullptr);
  if (n <= 1) return {};
  std::string s(size_t(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, w, -1, s.data(), n, nullptr, nullptr);
  s.pop_back();  // the terminating zero
  return s;
}

// The arguments as UTF-8, read from the wide command line: main's argv comes
// through the ANSI code page, which has no room for most letters of a file name.
std::vector<std::string> Arguments() {
  int n = 0;
  wchar_t** w = CommandLineToArgvW(GetCommandLineW(), &n);
  std::vector<std::string> args;
  for (int i = 1; w && i < n; ++i) args.push_back(Narrow(w[i]));
  if (w) LocalFree(w);
  return args;
}

bool ParseSize(const std::string& s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s.c_str(), &end, 10);
  if (s.empty() || *end || v < 1 || v > rmc::Limits::kMaxSize) return false;
  out = int(v);
  return true;
}

bool FileId(const std::wstring& path, BY_HANDLE_FILE_INFORMATION& info) {
  // No access asked for: only the file's identity is read.
  HANDLE h = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                         OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return false;
  const bool ok = GetFileInformationByHandle(h, &info) != 0;
  CloseHandle(h);
  return ok;
}

std::wstring FullPath(const std::wstring& path) {
  const DWORD n = GetFullPathNameW(path.c_str(), 0, nullptr, nullptr);
  if (n == 0) return path;
  std::wstring full(n, L'\0');
  const DWORD got = GetFullPathNameW(path.c_str(), n, full.data(), nullptr);
  full.resize(got < n ? got : 0);
  return full;
}

// True when both names lead to one existing file, however they are spelt ("a.png",
// ".\A.PNG", a full or a short path): the same volume and file index, or failing
// those the same full path in any case.
bool SameFile(const std::string& a, const std::string& b) {
  const std::wstring wa = rmc::Widen(a), wb = rmc::Widen(b);
  BY_HANDLE_FILE_INFORMATION ia{}, ib{};
  if (FileId(wa, ia) && FileId(wb, ib))
    return ia.dwVolumeSerialNumber == ib.dwVolumeSerialNumber && ia.nFileIndexHigh == ib.nFileIndexHigh &&
           ia.nFileIndexLow == ib.nFileIndexLow;
  const std::wstring fa = FullPath(wa), fb = FullPath(wb);
  return CompareStringOrdinal(fa.c_str(), int(fa.size()), fb.c_str(), int(fb.size()), TRUE) == CSTR_EQUAL;
}

// The chart this tool makes, without a window.
constexpr int kChart = 1;

// The words the library gives for its last failure on the chart (or on this thread).
std::string LastError() {
  const int n = RMC_GETLASTERRORTEXT(kChart, nullptr, 0);
  if (n <= 0) return {};
  std::string text(size_t(n) + 1, '\0');
  RMC_GETLASTERRORTEXT(kChart, text.data(), n + 1);
  text.resize(size_t(n));
  return text;
}

// The chart file as a chart of the library without a window; its exit code when it
// cannot be made, with the library's own words on stderr. A picture that cannot be
// read leaves the chart loaded, to be drawn without it.
int Load(const std::string& in) {
  const int e = RMC_CREATECHARTFROMFILE(nullptr, kChart, 0, 0, 0, in.c_str());
  if (e == RMC_OK) return kDone;
  if (e == RMC_E_IMAGE) {
    std::fprintf(stderr, "rmcrender: warning: %s\n", LastError().c_str());
    return kDone;
  }
  std::fprintf(stderr, "rmcrender: %s\n", LastError().c_str());
  switch (e) {
    case RMC_E_FILE:
      return kUnreadable;
    case RMC_E_INTERNAL:
      return kOutOfMemory;
    case RMC_E_WINDOW:  // the chart's memory picture (GDI+) cannot be made
      return kNotWritten;
    default:
      return kInvalid;
  }
}

// Takes "--dpi=N" out of the arguments; false when it is there but no DPI.
bool TakeDpi(std::vector<std::string>& args, int& dpi) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i].rfind("--dpi=", 0) != 0) continue;
    const std::string n = args[i].substr(6);
    char* end = nullptr;
    const long v = std::strtol(n.c_str(), &end, 10);
    if (n.empty() || *end || v < rmc::Limits::kMinDpi || v > rmc::Limits::kMaxDpi) return false;
    dpi = int(v);
    args.erase(args.begin() + std::ptrdiff_t(i));
    return true;
  }
  return true;
}

// Takes "--pictures DIR" out of the arguments; false when it is there without an
// existing folder after it.
bool TakePictures(std::vector<std::string>& args, std::string& folder) {
  for (size_t i = 0; i < args.size(); ++i) {
    if (args[i] != "--pictures") continue;
    if (i + 1 >= args.size()) return false;
    folder = args[i + 1];
    const DWORD attr = GetFileAttributesW(rmc::Widen(folder).c_str());
    if (folder.empty() || attr == INVALID_FILE_ATTRIBUTES || !(attr & FILE_ATTRIBUTE_DIRECTORY)) {
      std::fprintf(stderr, "rmcrender: --pictures: \"%s\" is no folder\n", folder.c_str());
      return false;
    }
    args.erase(args.begin() + std::ptrdiff_t(i), args.begin() + std::ptrdiff_t(i) + 2);
    return true;
  }
  return true;
}

int Run(std::vector<std::string> args) {
  int dpi = 96;
  std::string pictures;
  if (!TakeDpi(args, dpi) || !TakePictures(args, pictures)) return Usage();
  if (args.size() != 2 && args.size() != 4) return Usage();
  const std::string& in = args[0];
  const std::string& out = args[1];
  rmc::InstallWinPlatform();
  // The arguments were made UTF-8 from the wide command line.
  RMC_SETTEXTCODEPAGE(RMC_CP_UTF8);
  if (!pictures.empty()) RMC_SETPICTUREFOLDER(pictures.c_str());
  if (int e = Load(in)) return e;
  if (SameFile(in, out)) {
    std::fprintf(stderr, "rmcrender: \"%s\" is the chart file itself; give the picture another name\n",
                 out.c_str());
    return kSelf;
  }
  rmc::ImageFormat format;
  if (rmc::PictureKindOfName(out) == rmc::PictureKind::Raster && !rmc::ImageFormatOfName(out, format)) {
    std::fprintf(stderr,
                 "rmcrender: the extension of \"%s\" names no picture format; "
                 "use .png, .bmp, .jpg, .jpeg, .gif, .tif, .tiff, .svg or .emf\n",
                 out.c_str());
    return kUnknownFormat;
  }
  const rmc::Chart& chart = *rmc::api::Find(kChart);
  int width = chart.width, height = chart.height;
  if (args.size() == 2 && dpi != 96) {
    width = std::min(MulDiv(width, dpi, 96), rmc::Limits::kMaxSize);
    height = std::min(MulDiv(height, dpi, 96), rmc::Limits::kMaxSize);
  }
  RMC_SETDPI(kChart, dpi);
  if (args.size() == 4) {
    if (!ParseSize(args[2], width) || !ParseSize(args[3], height)) {
      std::fprintf(stderr, "rmcrender: WIDTH and HEIGHT must be whole numbers from 1 to %d\n",
                   rmc::Limits::kMaxSize);
      return kUsage;
    }
  }
  if (width <= 0 || height <= 0) {
    std::fprintf(stderr, "rmcrender: the chart file has no size; give WIDTH and HEIGHT\n");
    return kUsage;
  }
  RMC_SETCTRLSIZE(kChart, width, height, 0, 0);
  // RMC_WRITEIMAGE takes the format from the name's extension.
  const int e = RMC_WRITEIMAGE(kChart, out.c_str());
  if (e == RMC_E_INTERNAL) {
    std::fprintf(stderr, "rmcrender: out of memory\n");
    return kOutOfMemory;
  }
  if (e) {
    // The library's words name the file and why it is not written.
    const std::string why = LastError();
    if (why.empty())
      std::fprintf(stderr, "rmcrender: cannot render a %d x %d image to \"%s\"\n", width, height,
                   out.c_str());
    else
      std::fprintf(stderr, "rmcrender: %s\n", why.c_str());
    return kNotWritten;
  }
  std::printf("%s: %d x %d\n", out.c_str(), width, height);
  return kDone;
}

}  // namespace

int main() {
  // A chart that needs more memory than the process has is reported, not a crash.
  try {
    return Run(Arguments());
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "rmcrender: out of memory\n");
    return kOutOfMemory;
  }
}
