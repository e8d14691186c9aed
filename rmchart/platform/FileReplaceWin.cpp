#include <io.h>
#include <windows.h>

#include <string_view>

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

namespace {

// A file can be made in folder (a path that ends in its separator, or "" for the
// working folder): a probe made and at once deleted again; false with the reason.
bool FolderTakesFiles(const std::string& folder, DWORD& error) {
  const std::wstring probe = Widen(folder) + L"~rmc-write-probe-" + std::to_wstring(GetCurrentProcessId()) +
                             L"-" + std::to_wstring(GetCurrentThreadId()) + L".tmp";
  HANDLE h = CreateFileW(probe.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                         FILE_ATTRIBUTE_TEMPORARY | FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return false;
  }
  CloseHandle(h);
  return true;
}

}  // namespace

std::string WriteFault(const std::string& path) {
  if (path.empty()) return "no file name given";
  size_t cut = path.find_last_of("\\/");
  if (cut == std::string::npos && path.size() >= 2 && path[1] == ':') cut = 1;  // "C:name"
  const std::string folder = cut == std::string::npos ? "" : path.substr(0, cut + 1);
  const std::string name = path.substr(folder.size());
  if (name.empty()) return "no file name given (the path ends with a folder)";
  for (unsigned char ch : name)
    if (ch < 0x20 || std::string_view("<>\"|?*").find(char(ch)) != std::string_view::npos)
      return "the name holds a character that file names cannot hold (< > : \" | ? * or a control character)";
  const DWORD in = GetFileAttributesW(folder.empty() ? L"." : Widen(folder).c_str());
  if (in == INVALID_FILE_ATTRIBUTES || !(in & FILE_ATTRIBUTE_DIRECTORY))
    return "the folder \"" + folder + "\" does not exist";
  const DWORD at = GetFileAttributesW(Widen(path).c_str());
  if (at != INVALID_FILE_ATTRIBUTES && (at & FILE_ATTRIBUTE_DIRECTORY)) return "it is a folder";
  // The folder first: where no file can be made, a file's read-only flag is not what stops the save.
  DWORD error = 0;
  if (!FolderTakesFiles(folder, error)) {
    if (error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL) return "the disk is full";
    return "the folder cannot be written to (it may be read-only or need administrator rights; Windows "
           "error " +
           std::to_string(error) + ")";
  }
  if (at != INVALID_FILE_ATTRIBUTES && (at & FILE_ATTRIBUTE_READONLY)) return "the file is read-only";
  ULARGE_INTEGER free{};
  if (GetDiskFreeSpaceExW(folder.empty() ? nullptr : Widen(folder).c_str(), &free, nullptr, nullptr) &&
      free.QuadPart < 1024 * 1024)
    return "the disk is full (" + std::to_string(free.QuadPart / 1024) + " KiB free)";
  return "the file could not be written (it may be open in another program)";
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
