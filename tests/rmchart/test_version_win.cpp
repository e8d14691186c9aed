// The version every binary states: the version resource of rmchart.dll and of
// the programs (read with GetFileVersionInfo, as Explorer's properties do), the
// macros of rmchart.h and what the loaded DLL's RMC_GETVERSION answers agree.
#include <windows.h>
//
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "rmchart/rmchart.h"

namespace {

// What one file's version resource holds. found stays false when any step of reading fails, and
// the other fields then mean nothing.
struct Stated {
  bool found = false;
  DWORD fileMS = 0, fileLS = 0, productMS = 0, productLS = 0, fileType = 0;
  std::wstring productVersion, fileVersion, originalName;
};

// Looks in the 040904E4 string table alone; a value filed under another table comes back empty.
// The text found points into block, so it is copied before returning.
std::wstring Value(const std::vector<char>& block, const wchar_t* name) {
  std::wstring key = std::wstring(L"\\StringFileInfo\\040904E4\\") + name;
  wchar_t* text = nullptr;
  UINT len = 0;
  if (!VerQueryValueW(block.data(), key.c_str(), reinterpret_cast<void**>(&text), &len) || !text) return L"";
  return std::wstring(text);
}

Stated Read(const std::string& file) {
  Stated s;
  // Widens byte by byte, which is right only for ASCII paths.
  std::wstring path(file.begin(), file.end());
  DWORD handle = 0;
  DWORD size = GetFileVersionInfoSizeW(path.c_str(), &handle);
  // Zero means that the file could not be read or has no version resource.
  if (size == 0) return s;
  std::vector<char> block(size);
  if (!GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return s;
  VS_FIXEDFILEINFO* fixed = nullptr;
  UINT len = 0;
  if (!VerQueryValueW(block.data(), L"\\", reinterpret_cast<void**>(&fixed), &len) || len < sizeof *fixed)
    return s;
  s.found = fixed->dwSignature == 0xFEEF04BD;
  s.fileMS = fixed->dwFileVersionMS;
  s.fileLS = fixed->dwFileVersionLS;
  s.productMS = fixed->dwProductVersionMS;
  s.productLS = fixed->dwProductVersionLS;
  s.fileType = fixed->dwFileType;
  s.productVersion = Value(block, L"ProductVersion");
  s.fileVersion = Value(block, L"FileVersion");
  s.originalName = Value(block, L"OriginalFilename");
  return s;
}

std::wstring Wide(const char* s) { return std::wstring(s, s + strlen(s)); }

struct Binary {
  const char* path;
  const char* name;
  DWORD type;
};

const Binary kBinaries[] = {
    {RMCHART_DLL, "rmchart.dll", VFT_DLL},
    {RMC_TOOLS_DIR "/rmcrender.exe", "rmcrender.exe", VFT_APP},
    {RMC_TOOLS_DIR "/rmcsamples.exe", "rmcsamples.exe", VFT_APP},
#ifdef RMC_APP_DIR
    {RMC_APP_DIR "/chartdemo.exe", "chartdemo.exe", VFT_APP},
#endif
};

TEST(Version, EveryBinaryStatesTheHeadersVersion) {
  // The resource packs four 16-bit parts into two DWORDs. Version 3.2.1 would give ms 0x00030002
  // and ls 0x00010000, the fourth part being 0, which is why FileVersion below ends in ".0".
  const DWORD ms = (DWORD(RMCHART_VERSION_MAJOR) << 16) | DWORD(RMCHART_VERSION_MINOR);
  const DWORD ls = DWORD(RMCHART_VERSION_PATCH) << 16;
  for (const Binary& b : kBinaries) {
    SCOPED_TRACE(b.path);
    Stated s = Read(b.path);
    // A failure here ends the whole test, so the binaries after this one in the list go unchecked.
    ASSERT_TRUE(s.found);
    EXPECT_EQ(s.fileMS, ms);
    EXPECT_EQ(s.fileLS, ls);
    EXPECT_EQ(s.productMS, ms);
    EXPECT_EQ(s.productLS, ls);
    EXPECT_EQ(s.fileType, b.type);
    EXPECT_EQ(s.productVersion, Wide(RMCHART_VERSION_STRING));
    EXPECT_EQ(s.fileVersion, Wide(RMCHART_VERSION_STRING) + L".0");
    EXPECT_EQ(s.originalName, Wide(b.name));
  }
}

TEST(Version, TheLoadedDllAnswersTheHeadersVersion) {
  HMODULE dll = LoadLibraryA(RMCHART_DLL);
  ASSERT_NE(dll, nullptr);
  using GetVersionFn = int(RMC_CALL*)(void);
  auto get = reinterpret_cast<GetVersionFn>(reinterpret_cast<void*>(GetProcAddress(dll, "RMC_GETVERSION")));
  ASSERT_NE(get, nullptr);
  EXPECT_EQ(get(), RMCHART_VERSION);
  // The DLL's number is packed differently from the resource, with eight bits each for minor and
  // patch: 3.2.1 would be 0x030201.
  EXPECT_EQ(get(), (RMCHART_VERSION_MAJOR << 16) | (RMCHART_VERSION_MINOR << 8) | RMCHART_VERSION_PATCH);
  // get points into the DLL and must not be called after this.
  FreeLibrary(dll);
}

}  // namespace
