#include <io.h>
#include <windows.h>

#include "platform/FileReplace.h"
#include "platform/Widen.h"

namespace rmc {

std::FILE* OpenFile(const std::string& path, const char* mode) {
  return _wfopen(Widen(path).c_str(), Widen(mode).c_str());
}

bool RemoveFile(const std::string& path) { return DeleteFileW(Widen(path).c_str()) != 0; }

std::vector<std::string> NamesBeginningWith(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  WIN32_FIND_DATAW found;
  const std::wstring pattern = Widen(folder + prefix) + L"*";
  HANDLE h = FindFirstFileW(pattern.c_str(), &found);
  if (h == INVALID_HANDLE_VALUE) return names;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const int n = WideCharToMultiByte(CP_UTF8, 0, found.cFileName, -1, nullptr, 0, nullptr, nullptr);
    if (n <= 1) continue;
    std::string name(size_t(n - 1), '\0');
    WideCharToMultiByte(CP_UTF8, 0, found.cFileName, -1, name.data(), n, nullptr, nullptr);
    if (name.compare(0, prefix.size(), prefix) == 0) names.push_back(std::move(name));
  } while (FindNextFileW(h, &found));
  FindClose(h);
  return names;
}

// A temporary written to in the last minute may belong to a save that is still going:
// between closing its temporary and renaming it a save holds no handle that would
// make DeleteFileW fail.
bool RemoveLeftover(const std::string& path) {
  const std::wstring wide = Widen(path);
  WIN32_FILE_ATTRIBUTE_DATA attr{};
  if (!GetFileAttributesExW(wide.c_str(), GetFileExInfoStandard, &attr)) return false;
  if (attr.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) return false;
  FILETIME now;
  GetSystemTimeAsFileTime(&now);
  auto ticks = [](const FILETIME& t) { return (uint64_t(t.dwHighDateTime) << 32) | t.dwLowDateTime; };
  constexpr uint64_t kMinute = 60ull * 10'000'000;  // FILETIME counts 100 ns
  if (ticks(now) < ticks(attr.ftLastWriteTime) + kMinute) return false;
  return DeleteFileW(wide.c_str()) != 0;
}

bool FlushToDisk(std::FILE* f) { return _commit(_fileno(f)) == 0; }

// MoveFileExW with MOVEFILE_REPLACE_EXISTING replaces the target in one step
// (plain rename fails on Windows when the target exists); WRITE_THROUGH returns
// only once it is on disk. A read-only target is refused first: Windows itself
// refuses to replace it, but Wine renames over it (the Unix rename only needs a
// writable folder).
bool MoveReplacing(const std::string& source, const std::string& target) {
  const std::wstring to = Widen(target);
  const DWORD attributes = GetFileAttributesW(to.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY)) return false;
  return MoveFileExW(Widen(source).c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) !=
         0;
}

}  // namespace rmc
