#include <io.h>
#include <windows.h>

#include "rmchart/FileReplace.h"

namespace rmc {

bool FlushToDisk(std::FILE* f) { return _commit(_fileno(f)) == 0; }

// Paths are in the ANSI code page, as the caller gave them. MoveFileExA with
// MOVEFILE_REPLACE_EXISTING replaces the target in one step (plain rename fails on
// Windows when the target exists); WRITE_THROUGH returns only once it is on disk.
bool MoveReplacing(const std::string& source, const std::string& target) {
  return MoveFileExA(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

}  // namespace rmc
