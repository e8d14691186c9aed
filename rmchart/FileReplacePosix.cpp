#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>

#include "rmchart/FileReplace.h"

namespace rmc {

std::FILE* OpenFile(const std::string& path, const char* mode) { return std::fopen(path.c_str(), mode); }

bool RemoveFile(const std::string& path) { return std::remove(path.c_str()) == 0; }

bool FlushToDisk(std::FILE* f) { return fsync(fileno(f)) == 0; }

// rename() replaces an existing target atomically on POSIX file systems. It
// only needs a writable folder, so a target nobody may write (read-only, as
// Windows keeps it) is refused first, the same for root as for anyone.
bool MoveReplacing(const std::string& source, const std::string& target) {
  struct stat st;
  if (stat(target.c_str(), &st) == 0 && (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return false;
  return std::rename(source.c_str(), target.c_str()) == 0;
}

}  // namespace rmc
