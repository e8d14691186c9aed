// FileReplace: the two file-system steps of a safe save that differ between
// Windows and POSIX. FileReplaceWin.cpp and FileReplacePosix.cpp implement them.
#pragma once

#include <cstdio>
#include <string>

namespace rmc {

// Pushes what was written to f down to the disk before it is renamed over the old file.
bool FlushToDisk(std::FILE* f);
// Replaces target by source in one step (the old target stays if this fails).
bool MoveReplacing(const std::string& source, const std::string& target);

}  // namespace rmc
