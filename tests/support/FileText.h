// A file's bytes as a string, for tests that compare or look into what was written.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

namespace testfiles {

// Empty when the file cannot be read.
inline std::string Slurp(const std::string& path) {
  std::ifstream f(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(f), {});
}

}  // namespace testfiles
