// libFuzzer target of the value conversions and the text formatter: text to
// integer and index, real to text, cutting tokens, and the %n mask. The first
// byte of an input selects what the rest is used for.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "core/Share.h"
#include "core/nuFormatStr.h"

namespace {

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

int32_t ReferenceIntPrefix(std::string_view s) {
  size_t i = 0;
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) negative = s[i++] == '-';
  uint64_t v = 0;
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = (v * 10 + uint64_t(s[i] - '0')) % 4294967296ull;
  if (negative) v = (4294967296ull - v) % 4294967296ull;
  return int32_t(uint32_t(v));
}

void CheckText(std::string_view s) {
  const int32_t n = StrToIntPrefix(s);
  Check(n == ReferenceIntPrefix(s));
  Check(DataToInt(MakeStr(AnsiString(s))) == n);
  const int32_t index = DataToIndex(MakeStr(AnsiString(s)));
  if (s.empty())
    Check(index == -1);
  else
    Check(index == (n != 0 ? n : (s[0] == '0' ? 0 : -1)));
  // An integer written out reads back.
  Check(StrToIntPrefix(IntToStr(n)) == n);

  // CutToken: the token is everything before the first separator, the rest
  // what follows it; without one, the token is the whole text and it stays.
  // A separator beyond ASCII is a byte of a UTF-8 character: never found.
  if (!s.empty()) {
    const char sep = s[0];
    std::string rest(s.substr(1)), token;
    CutToken(rest, sep, token);
    const size_t at = uint8_t(sep) < 0x80 ? s.substr(1).find(sep) : std::string_view::npos;
    if (at == std::string_view::npos)
      Check(token == s.substr(1) && rest == s.substr(1));
    else
      Check(token + sep + rest == s.substr(1) && token.find(sep) == std::string::npos);
  }
}

void CheckReal(const uint8_t* data, size_t size) {
  if (size < 8) return;
  double v;
  std::memcpy(&v, data, 8);
  const std::string t = RealToStr(v);
  Check(DataToStr([&] {
          TData d;
          d.Kind = Real;
          d.RealValue = v;
          return d;
        }())
            .str() == t);
  if (!std::isfinite(v)) {
    Check(t == (std::isnan(v) ? "NAN" : (v < 0 ? "-INF" : "INF")));
    return;
  }
  // Plain decimal, 15 significant digits: reads back as v rounded to 15 digits.
  Check(t.find_first_not_of("-.0123456789") == std::string::npos);
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.14e", v);
  Check(std::strtod(t.c_str(), nullptr) == std::strtod(buf, nullptr));
  const int32_t r = RoundHalfEven(v);
  if (std::fabs(v) < 2e9) Check(double(r) == std::nearbyint(v));
}

// The mask rule for masks without the marker characters 0 and 1 and values
// without '%' (where the passes cannot see into inserted texts): left to
// right, %% is one '%', % and a number 1..count without a leading zero (the
// whole run of digits) is that value, anything else stays.
std::string ReferenceFormat(std::string_view mask, const std::vector<std::string>& values) {
  std::string out;
  for (size_t i = 0; i < mask.size();) {
    if (mask[i] != '%') {
      out += mask[i++];
      continue;
    }
    if (i + 1 < mask.size() && mask[i + 1] == '%') {
      out += '%';
      i += 2;
      continue;
    }
    size_t j = i + 1;
    while (j < mask.size() && mask[j] >= '0' && mask[j] <= '9') ++j;
    const std::string_view run = mask.substr(i + 1, j - i - 1);
    if (!run.empty() && run[0] != '0' && run.size() <= 3 &&
        size_t(std::atoi(std::string(run).c_str())) <= values.size()) {
      out += values[size_t(std::atoi(std::string(run).c_str())) - 1];
      i = j;
      continue;
    }
    out += '%';
    ++i;
  }
  return out;
}

struct Sink {
  std::string Text;
  bool Got = false;
  void Take(TData& d, uint16_t) {
    Text = DataToStr(d).str();
    Got = true;
  }
};

void CheckFormat(std::string_view in) {
  // mask \x02 value \x02 value ...: up to 12 placeholders.
  std::vector<std::string> parts;
  size_t from = 0;
  for (size_t at; (at = in.find('\x02', from)) != std::string_view::npos; from = at + 1)
    parts.emplace_back(in.substr(from, at - from));
  parts.emplace_back(in.substr(from));
  const std::string mask = parts[0];
  std::vector<std::string> values(parts.begin() + 1, parts.end());
  if (values.size() > 12) values.resize(12);

  TNUFormatStr f;
  f.SetCount(int32_t(values.size()));
  f.Mask = AnsiString(mask);
  Sink sink;
  MakeLink<&Sink::Take>(0, f.OnFormat, &sink);
  // The values arrive as a list with the action; the inputs stay unlinked.
  std::vector<TData> nodes(values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    StrData(nodes[i], AnsiString(values[i]));
    if (i + 1 < values.size()) nodes[i].Next = &nodes[i + 1];
  }
  TData a = values.empty() ? TData{} : nodes[0];
  EnableDispatch();
  const TEventLink act = MakeLink<&TNUFormatStr::ActFormat>(0, &f);
  FireEvent(act, a);
  DisableDispatch();
  Check(sink.Got);
  bool plain = mask.find_first_of(std::string_view("\0\1", 2)) == std::string::npos;
  for (const std::string& v : values)
    plain = plain && v.find_first_of(std::string_view("%\0\1", 3)) == std::string::npos;
  if (plain) Check(sink.Text == ReferenceFormat(mask, values));
  // The markers never survive.
  Check(sink.Text.find_first_of(std::string_view("\0\1", 2)) == std::string::npos);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
  switch (data[0] % 3) {
    case 0:
      CheckText(rest);
      break;
    case 1:
      CheckReal(data + 1, size - 1);
      break;
    default:
      CheckFormat(rest);
      break;
  }
  return 0;
}
