#include <unistd.h>

#include <cstdio>

#include "rmchart/FileReplace.h"

namespace rmc {

bool FlushToDisk(std::FILE* f) { return fsync(fileno(f)) == 0; }

// rename() replaces an existing target atomically on POSIX file systems.
bool MoveReplacing(const std::string& source, const std::string& target) {
  return std::rename(source.c_str(), target.c_str()) == 0;
}

}  // namespace rmc
