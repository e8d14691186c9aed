/*
 * Walks a raw command line argument by argument, with the program name as number 0, and returns
 * the one asked for, or an empty text when the line ends first. The information switch is argument
 * 1, compared exactly.
 */
#include "core/CommandLine.h"

namespace {

bool IsSeparator(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 1 && u <= 32;
}

// Skips separators and empty quote pairs from i on; returns the new position.
size_t SkipSeparators(std::string_view s, size_t i) {
  for (;;) {
    while (i < s.size() && IsSeparator(s[i])) ++i;
    if (i + 1 < s.size() && s[i] == '"' && s[i + 1] == '"') {
      i += 2;
      continue;
    }
    return i;
  }
}

}  // namespace

std::string CommandLineArgument(std::string_view cmdline, int n) {
  const size_t nul = cmdline.find('\0');
  if (nul != std::string_view::npos) cmdline = cmdline.substr(0, nul);
  size_t i = 0;
  for (int k = 0;; ++k) {
    i = SkipSeparators(cmdline, i);
    if (i >= cmdline.size()) return {};
    const size_t start = i;
    bool quoted = false;
    while (i < cmdline.size() && (quoted || !IsSeparator(cmdline[i]))) {
      if (cmdline[i] == '"') quoted = !quoted;
      ++i;
    }
    if (k < n) continue;
    std::string arg(cmdline.substr(start, i - start));
    // A pair of quotes around the whole argument goes, so "a b" gives a b; quotes further in stay,
    // as in x"a b".
    if (arg.size() >= 2 && arg.front() == '"' && arg.back() == '"') arg = arg.substr(1, arg.size() - 2);
    return arg;
  }
}

bool IsInfoSwitch(std::string_view cmdline) { return CommandLineArgument(cmdline, 1) == "/ih"; }
