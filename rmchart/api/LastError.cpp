#include "api/LastError.h"

#include <cstring>
#include <map>
#include <mutex>
#include <thread>

#include "rmchart.h"

namespace rmc::lasterror {

namespace {

struct Texts {
  std::mutex lock;
  std::map<std::thread::id, std::string> explained;  // the running call's own words
  std::map<std::thread::id, std::string> threads;
  std::map<int, std::string> charts;
};

Texts& All() {
  static Texts t;
  return t;
}

// Threads come and go without telling the library; a process that fails on many
// threads keeps the texts of the last ones only.
constexpr size_t kMaxThreads = 64;

// text cut to max bytes, back to the start of a character.
void Cut(std::string& text, size_t max) {
  if (text.size() <= max) return;
  size_t n = max;
  while (n > 0 && (static_cast<unsigned char>(text[n]) & 0xC0) == 0x80) --n;
  text.resize(n);
}

void Keep(std::map<std::thread::id, std::string>& m, std::string text) {
  Cut(text, kMaxText);
  const auto self = std::this_thread::get_id();
  if (m.size() >= kMaxThreads && !m.count(self)) m.clear();
  m[self] = std::move(text);
}

// The text of a finished call: its own explanation, else its code's words.
std::string Take(Texts& t, int code) {
  auto it = t.explained.find(std::this_thread::get_id());
  if (it == t.explained.end()) return CodeText(code);
  std::string s = std::move(it->second);
  t.explained.erase(it);
  return s;
}

}  // namespace

const char* CodeText(int code) {
  switch (code) {
    case RMC_OK:
      return "";
    case RMC_E_CHART:
      return "no chart with this id";
    case RMC_E_REGION:
      return "no region with this number in the chart";
    case RMC_E_SERIES:
      return "no series with this number in the region";
    case RMC_E_NULL:
      return "a pointer argument is null";
    case RMC_E_ARG:
      return "an argument is outside its allowed values";
    case RMC_E_RANGE:
      return "a range reaches past the data";
    case RMC_E_TEXT:
      return "a text is longer than its field or limit";
    case RMC_E_FILE:
      return "a file cannot be read or written";
    case RMC_E_FORMAT:
      return "a chart file is malformed, truncated or too large";
    case RMC_E_IMAGE:
      return "a picture file is missing or cannot be decoded";
    case RMC_E_MISSING:
      return "the region has no caption, grid, data axis or label axis to change";
    case RMC_E_LIMIT:
      return "too many charts, regions, series or data";
    case RMC_E_WINDOW:
      return "the chart window or its bitmap cannot be made";
    case RMC_E_INTERNAL:
      return "out of memory or another unexpected failure";
    default:
      return "an unknown failure";
  }
}

// Keeping a text needs memory, which may be what ran out: then the text is lost,
// and nothing is thrown into the export that keeps it.
void Begin() noexcept {
  try {
    Texts& t = All();
    std::lock_guard<std::mutex> hold(t.lock);
    t.explained.erase(std::this_thread::get_id());
  } catch (...) {
  }
}

void Explain(std::string text) noexcept {
  try {
    Texts& t = All();
    std::lock_guard<std::mutex> hold(t.lock);
    Keep(t.explained, std::move(text));
  } catch (...) {
  }
}

void Note(int id, bool chartExists, int code) noexcept {
  try {
    Texts& t = All();
    std::lock_guard<std::mutex> hold(t.lock);
    std::string text = Take(t, code);
    if (code >= 0) return;
    if (chartExists) t.charts[id] = text;
    Keep(t.threads, std::move(text));
  } catch (...) {
  }
}

void Note(int code) noexcept {
  try {
    Texts& t = All();
    std::lock_guard<std::mutex> hold(t.lock);
    std::string text = Take(t, code);
    if (code < 0) Keep(t.threads, std::move(text));
  } catch (...) {
  }
}

std::string Text(int id, bool chartExists) {
  Texts& t = All();
  std::lock_guard<std::mutex> hold(t.lock);
  if (chartExists) {
    auto it = t.charts.find(id);
    return it == t.charts.end() ? std::string() : it->second;
  }
  auto it = t.threads.find(std::this_thread::get_id());
  return it == t.threads.end() ? std::string() : it->second;
}

int Copy(int id, bool chartExists, char* buffer, int size) {
  if (size < 0) return RMC_E_ARG;
  if (size > 0 && !buffer) return RMC_E_NULL;
  const std::string text = Text(id, chartExists);
  if (size > 0) {
    // Never half of a character in the buffer.
    std::string part = text;
    Cut(part, size_t(size) - 1);
    std::memcpy(buffer, part.data(), part.size());
    buffer[part.size()] = '\0';
  }
  return int(text.size());
}

void Forget(int id) {
  Texts& t = All();
  std::lock_guard<std::mutex> hold(t.lock);
  t.charts.erase(id);
}

void ForgetAll() {
  Texts& t = All();
  std::lock_guard<std::mutex> hold(t.lock);
  t.charts.clear();
}

}  // namespace rmc::lasterror
