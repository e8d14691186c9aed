// Files for tests that compare or look into what was written: a file's bytes as a
// string, a text written as a file, and (for the chart library's tests) a path in
// their folder of scratch files.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace testfiles {

// Empty when the file cannot be read.
inline std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// The same for a path, which names a file in any letters: on Windows a wide name
// (a std::wstring converts), opened as such.
inline std::string Slurp(const std::filesystem::path& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

// Writes text as the whole file.
inline void Spit(const std::string& path, const std::string& text) {
  std::ofstream f(path, std::ios::binary | std::ios::trunc);
  f << text;
}

#ifdef RMC_TEST_TMP
// A file of the chart library tests' scratch folder (RMC_TEST_TMP, their CMake list).
inline std::string TempPath(const std::string& name) { return std::string(RMC_TEST_TMP) + "/" + name; }
#endif

}  // namespace testfiles
