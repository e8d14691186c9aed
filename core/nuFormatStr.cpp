#include "core/nuFormatStr.h"

#include <algorithm>

namespace {

constexpr char kPercent = '\0';  // stands for %% while placeholders are replaced
constexpr char kMarker = '\1';   // keeps an inserted digit from extending a placeholder

struct Placeholder {
  size_t Length;
};

// An occurrence of %i counts only when no decimal digit follows it, so %1 is
// not taken for the start of %12.
bool NotFollowedByDigit(void* user, const std::string& s, size_t pos) {
  const size_t after = pos + static_cast<Placeholder*>(user)->Length;
  return after >= s.size() || s[after] < '0' || s[after] > '9';
}

}  // namespace

void TNUFormatStr::SetCount(int32_t n) {
  if (n < 0) n = 0;
  DataStr.resize(size_t(n));
  Count = n;
}

void TNUFormatStr::ActFormat(TData& a, uint16_t) {
  std::string work = Mask;
  ReplaceAll(work, "%%", std::string_view(&kPercent, 1));
  const int32_t n = std::min<int32_t>(Count, int32_t(DataStr.size()));
  for (int32_t i = 1; i <= n; ++i) {
    std::string placeholder(1, '%');
    placeholder += IntToStr(i);
    const AnsiString v = ReadStr(a, DataStr[size_t(i - 1)], AnsiString());
    Placeholder ph{placeholder.size()};
    std::string insert;
    insert.reserve(v.size() + 1);
    insert += kMarker;
    insert += v.view();
    ReplaceAll(work, placeholder, insert, NotFollowedByDigit, &ph);
  }
  std::erase(work, kMarker);
  std::replace(work.begin(), work.end(), kPercent, '%');
  ForwardStr(a, OnFormat, std::move(work));
}
