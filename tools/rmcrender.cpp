// rmcrender FILE.rmc OUT.png [WIDTH HEIGHT]
// Renders a chart file to a PNG image with the library's layout and renderer.
// Exit codes: 0 done, 1 usage, 2 the chart file cannot be read, 3 it is not a valid
// chart file, 4 the image cannot be rendered or written, 5 out of memory.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <new>
#include <string>

#include "rmchart/ChartFile.h"
#include "rmchart/Render.h"
#include "rmchart/rmchart.h"

namespace {

int Usage() {
  std::fprintf(
      stderr,
      "usage: rmcrender FILE.rmc OUT.png [WIDTH HEIGHT]\n"
      "Renders the chart file to a PNG image, at the size stored in the file or at WIDTH x HEIGHT.\n");
  return 1;
}

bool ParseSize(const char* s, int& out) {
  char* end = nullptr;
  long v = std::strtol(s, &end, 10);
  if (!*s || *end || v < 1 || v > rmc::Limits::kMaxSize) return false;
  out = int(v);
  return true;
}

// Pictures are named relative to the working folder; a chart file rendered from
// elsewhere finds its picture beside itself.
void FindPicture(rmc::Chart& c, const std::string& chartPath) {
  if (c.picture.empty() || GetFileAttributesW(rmc::Widen(c.picture).c_str()) != INVALID_FILE_ATTRIBUTES)
    return;
  size_t slash = chartPath.find_last_of("\\/");
  if (slash == std::string::npos) return;
  std::string beside = chartPath.substr(0, slash + 1) + c.picture;
  if (GetFileAttributesW(rmc::Widen(beside).c_str()) != INVALID_FILE_ATTRIBUTES) c.picture = beside;
}

}  // namespace

int Render(int argc, char** argv) {
  if (argc != 3 && argc != 5) return Usage();
  const std::string in = argv[1], out = argv[2];
  rmc::Chart chart;
  std::string why;
  int e = rmc::LoadChartFile(in, chart, &why);
  if (e == RMC_E_FILE) {
    std::fprintf(stderr, "rmcrender: cannot read \"%s\": no such file or not readable\n", in.c_str());
    return 2;
  }
  if (e) {
    std::fprintf(stderr, "rmcrender: \"%s\" is not a valid chart file: %s\n", in.c_str(), why.c_str());
    return 3;
  }
  if (argc == 5) {
    if (!ParseSize(argv[3], chart.width) || !ParseSize(argv[4], chart.height)) {
      std::fprintf(stderr, "rmcrender: WIDTH and HEIGHT must be whole numbers from 1 to %d\n",
                   rmc::Limits::kMaxSize);
      return 1;
    }
  }
  if (chart.width <= 0 || chart.height <= 0) {
    std::fprintf(stderr, "rmcrender: the chart file has no size; give WIDTH and HEIGHT\n");
    return 1;
  }
  FindPicture(chart, in);
  rmc::Canvas canvas;
  if (canvas.Render(chart) != RMC_OK) {
    std::fprintf(stderr, "rmcrender: cannot render a %d x %d image\n", chart.width, chart.height);
    return 4;
  }
  if (canvas.WritePng(out) != RMC_OK) {
    std::fprintf(stderr, "rmcrender: cannot write \"%s\"\n", out.c_str());
    return 4;
  }
  std::printf("%s: %d x %d\n", out.c_str(), chart.width, chart.height);
  return 0;
}

int main(int argc, char** argv) {
  // A chart that needs more memory than the process has is reported, not a crash.
  try {
    return Render(argc, argv);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "rmcrender: out of memory\n");
    return 5;
  }
}
