#include <dirent.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>

#include "platform/FileReplace.h"

namespace rmc {

std::FILE* OpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

bool RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

std::vector<std::string> NamesBeginningWith(const std::string& folder, const std::string& prefix) {
  std::vector<std::string> names;
  DIR* d = opendir(folder.empty() ? "." : folder.c_str());
  if (!d) return names;
  while (const dirent* e = readdir(d))
    if (std::string_view(e->d_name).substr(0, prefix.size()) == prefix) names.emplace_back(e->d_name);
  closedir(d);
  return names;
}

bool RemoveLeftover(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  if (std::time(nullptr) - st.st_mtime < 60) return false;  // a save may still be at it
  return std::remove(path.c_str()) == 0;
}

bool FlushToDisk(std::FILE* f) { return fsync(fileno(f)) == 0; }

// rename() replaces an existing target atomically on POSIX file systems. It
// only needs a writable folder, so a target nobody may write (read-only, as
// Windows keeps it) is refused first, the same for root as for anyone.
bool MoveReplacing(const std::string& source, const std::string& target) {
  struct stat st;
  if (stat(target.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return std::rename(source.c_str(), target.c_str()) == 0;
}

std::string WriteFault(const std::string& path) {
  if (path.empty()) return "no file name given";
  const size_t cut = path.find_last_of('/');
  const std::string folder = cut == std::string::npos ? "" : path.substr(0, cut + 1);
  if (path.size() == folder.size()) return "no file name given (the path ends with a folder)";
  struct stat st;
  if (stat(folder.empty() ? "." : folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    return "the folder \"" + folder + "\" does not exist";
  if (stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    if (access(path.c_str(), W_OK) != 0) return "the file is read-only";
  }
  if (access(folder.empty() ? "." : folder.c_str(), W_OK) != 0)
    return "the folder cannot be written to (it may be read-only or need administrator rights)";
  return "the file could not be written (the disk may be full)";
}

}  // namespace rmc
