// FileReplace: the file-system steps of loading and saving that differ between
// Windows and POSIX. FileReplaceWin.cpp and FileReplacePosix.cpp implement them.
// Paths are UTF-8, the library's text form (the API converts the caller's
// ANSI names on the way in); Windows opens them through the wide functions.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace rmc {

std::FILE* OpenFile(const std::string& path, const char* mode);
bool RemoveFile(const std::string& path);
// Pushes what was written to f down to the disk before it is renamed over the old file.
bool FlushToDisk(std::FILE* f);
// Replaces target by source in one step (the old target stays if this fails).
// A read-only target is refused.
bool MoveReplacing(const std::string& source, const std::string& target);

// The names of the files in folder (a path that ends in its separator, or "" for the
// working folder) that begin with prefix.
std::vector<std::string> NamesBeginningWith(const std::string& folder, const std::string& prefix);
// Why a file cannot be written at path, found once a write has failed: "no file name
// given", "the folder \"x\" does not exist", "it is a folder", "the file is read-only",
// "the folder cannot be written to ...", "the disk is full", or plainer words when
// none of these is the case.
std::string WriteFault(const std::string& path);

// Removes a temporary that a save killed part-way left, unless a save may still be
// at it: a temporary written to in the last minute is kept.
bool RemoveLeftover(const std::string& path);

}  // namespace rmc
