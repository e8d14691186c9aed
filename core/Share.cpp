/*
 * Makes, converts, copies and routes the values that components exchange. Events and data requests
 * go through two process-wide slots, which do nothing until EnableDispatch fills them. The Read
 * functions choose between a linked source, a default and the arriving value, and advance the
 * arriving list when they use it. Kind decides which field of a value counts, and advancing a list
 * does not free its nodes.
 */
#include "core/Share.h"

#include <charconv>
#include <cmath>
#include <cstring>

const std::string& AnsiString::Empty() {
  static const std::string empty;
  return empty;
}

// ---- Making values -----------------------------------------------------------

void IntData(TData& d, int32_t v) {
  d.Kind = Int;
  d.IntValue = v;
  d.Forward = nullptr;
  d.Next = nullptr;
}

void StrData(TData& d, AnsiString s) {
  d.Kind = Str;
  d.StrValue = std::move(s);
  d.Forward = nullptr;
  d.Next = nullptr;
}

void NullData(TData& d) {
  d.Kind = Empty;
  d.Forward = nullptr;
  d.Next = nullptr;
}

// ---- Conversion rules ------------------------------------------------------

int32_t StrToIntPrefix(std::string_view s) {
  // Takes an optional sign and the digits right after it, then stops: "12ab" gives 12, while "abc"
  // and a lone "-" give 0. Leading blanks are not skipped.
  size_t i = 0;
  bool negative = false;
  if (!s.empty() && (s[0] == '-' || s[0] == '+')) {
    negative = s[0] == '-';
    i = 1;
  }
  uint32_t v = 0;  // wraps modulo 2^32 like the original arithmetic
  for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) v = v * 10u + uint32_t(s[i] - '0');
  if (negative) v = 0u - v;
  return static_cast<int32_t>(v);
}

std::string IntToStr(int32_t v) {
  char buf[16];
  auto r = std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, r.ptr);
}

int32_t RoundHalfEven(double v) {
  if (!std::isfinite(v)) return 0;
  double r = std::nearbyint(v);  // the default rounding mode: ties to even
  // Brings r into the unsigned 32-bit range, since converting a double outside it is undefined:
  // 4294967297 becomes 1, and -1 becomes 4294967295, which the last cast turns back into -1.
  r = std::fmod(r, 4294967296.0);
  if (r < 0) r += 4294967296.0;
  return static_cast<int32_t>(static_cast<uint32_t>(r));
}

std::string RealToStr(double v) {
  if (v == 0.0) return "0";
  if (!std::isfinite(v)) return std::isnan(v) ? "NAN" : (v < 0 ? "-INF" : "INF");
  const bool negative = v < 0;
  // 15 significant digits, correctly rounded: d.dddddddddddddde±x
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, 14);
  std::string sci(buf, r.ptr);
  const size_t epos = sci.find('e');
  std::string digits = sci.substr(0, 1) + sci.substr(2, epos - 2);  // 15 digits
  const int e = std::atoi(sci.c_str() + epos + 1) + 1;              // digits before the point
  std::string out;
  if (e >= 15) {
    out = digits + std::string(size_t(e - 15), '0');
  } else {
    if (e > 0)
      out = digits.substr(0, size_t(e)) + "." + digits.substr(size_t(e));
    else
      out = "0." + std::string(size_t(-e), '0') + digits;
    while (out.back() == '0') out.pop_back();
    // Zeros are stripped only where a point was put in: 15.0000000000000 shrinks to "15." and then
    // to "15", while 100 keeps its own zeros.
    if (out.back() == '.') out.pop_back();
  }
  return negative ? "-" + out : out;
}

// ---- Reading values --------------------------------------------------------

int32_t DataToInt(const TData& d) {
  switch (d.Kind) {
    case Int:
      return d.IntValue;
    case Str:
      return StrToIntPrefix(d.StrValue.view());
    case Real:
      return RoundHalfEven(d.RealValue);
    default:
      return 0;
  }
}

AnsiString DataToStr(const TData& d) {
  switch (d.Kind) {
    case Int:
      return IntToStr(d.IntValue);
    case Str:
      return d.StrValue;
    case Real:
      return RealToStr(d.RealValue);
    default:
      return AnsiString();
  }
}

// Only the integer 0 is false: an Empty value, the text "0" and the real 0.0 all count as true.
bool DataToBool(const TData& d) { return !(d.Kind == Int && d.IntValue == 0); }

int32_t DataToIndex(const TData& d) {
  switch (d.Kind) {
    case Int:
      return d.IntValue;
    case Real:
      return RoundHalfEven(d.RealValue);
    case Str: {
      std::string_view s = d.StrValue.view();
      if (s.empty()) return -1;
      // A parsed 0 is ambiguous, so the first character decides: "0" and "0x" are index 0, but
      // "abc" and "-0" give -1, no index.
      const int32_t n = StrToIntPrefix(s);
      if (n != 0) return n;
      return s[0] == '0' ? 0 : -1;
    }
    default:
      return -1;
  }
}

// ---- Lists -------------------------------------------------------------------

void CopyDataList(TData& dst, const TData& src) {
  // The assignment also copies src's Next; the loop puts a new node in its place and the last line
  // ends the chain, so the two lists share no node. Nodes dst had before are not freed.
  dst = src;
  TData* last = &dst;
  const TData* from = src.Next;
  while (last->Kind != Empty && from) {
    TData* node = new TData(*from);
    last->Next = node;
    last = node;
    from = from->Next;
  }
  last->Next = nullptr;
}

void FreeDataList(TData& head) {
  TData* n = head.Next;
  head.Next = nullptr;
  while (n) {
    TData* next = n->Next;
    delete n;
    n = next;
  }
}

void ConsumeHead(TData& d) {
  if (d.Next) {
    d = TData(*d.Next);  // copy first: the node may be d's own successor chain
  } else {
    d.Kind = Empty;
  }
}

// ---- Dispatch ----------------------------------------------------------------

void NoDispatch(const TEventLink&, TData&) {}

void dispatch_detail::LiveEvent(const TEventLink& first, TData& value) { RunChain(first, value); }

namespace {

// Unlike an event, a request is a single call with no forwards followed; without a link the value
// stays as the caller set it.
void LivePull(const TEventLink& link, TData& value) {
  if (link.Method) link.Method(link.Target, value, link.Index);
}

}  // namespace

TDispatch EventDispatcher = NoDispatch;
TDispatch PullDispatcher = NoDispatch;

void EnableDispatch() {
  EventDispatcher = dispatch_detail::LiveEvent;
  PullDispatcher = LivePull;
}

void DisableDispatch() {
  EventDispatcher = NoDispatch;
  PullDispatcher = NoDispatch;
}

bool DispatchEnabled() { return EventDispatcher != NoDispatch; }

// Targets can write into the value they receive, so they get a copy; list nodes behind it are
// still shared.
void FireCopy(const TEventLink& link, const TData& value) {
  TData copy = value;
  FireEvent(link, copy);
}

void FireInt(const TEventLink& link, int32_t v) {
  TData d;
  IntData(d, v);
  FireEvent(link, d);
}

void FireStr(const TEventLink& link, AnsiString s) {
  TData d;
  StrData(d, std::move(s));
  FireEvent(link, d);
}

void FireNull(const TEventLink& link) {
  TData d;
  FireEvent(link, d);
}

// ---- Data requests -----------------------------------------------------------

void PullDataMarked(TData& value, const TEventLink& link) {
  if (link.Linked())
    PullData(link, value);
  else
    value.Kind = Unlinked;
}

AnsiString PullStr(const TEventLink& link) {
  TData d;
  PullData(link, d);
  return DataToStr(d);
}

int32_t PullInt(const TEventLink& link) {
  TData d;
  PullData(link, d);
  return DataToInt(d);
}

// The order is link, then a non-empty default, then the arriving value. Only the last case
// advances the arriving list, so successive reads take successive items.
AnsiString ReadStr(TData& arriving, const TEventLink& link, const AnsiString& def) {
  if (link.Linked()) {
    TData d;
    PullData(link, d);
    if (d.Kind != Unlinked) return DataToStr(d);
  }
  if (!def.empty() || arriving.Kind == Empty) return def;
  AnsiString r = DataToStr(arriving);
  ConsumeHead(arriving);
  return r;
}

int32_t ReadInt(TData& arriving, const TEventLink& link, int32_t def) {
  if (link.Linked()) {
    TData d;
    PullData(link, d);
    if (d.Kind != Unlinked) return DataToInt(d);
  }
  // Here 0 means no default: with 5 then 7 arriving, def 0 returns 5 and leaves 7, whereas def 3
  // returns 3 and leaves both.
  if (def != 0 || arriving.Kind == Empty) return def;
  const int32_t r = DataToInt(arriving);
  ConsumeHead(arriving);
  return r;
}

TData ReadData(TData& arriving, const TEventLink& link, const TData* def) {
  if (link.Linked()) {
    TData r;
    PullData(link, r);
    r.Next = nullptr;  // a request delivers one value only
    if (r.Kind != Unlinked) return r;
  }
  if (def && def->Kind != Empty) {
    TData r = *def;
    r.Next = nullptr;
    return r;
  }
  TData r = arriving;
  // The result is cut from the list, so the caller gets one value and no path to nodes it does not
  // own.
  r.Next = nullptr;
  if (arriving.Kind == Empty)
    arriving.Next = nullptr;
  else
    ConsumeHead(arriving);
  return r;
}

// ---- Utilities ---------------------------------------------------------------

void CutToken(std::string& s, char ch, std::string& token) {
  const size_t p = uint8_t(ch) < 0x80 ? s.find(ch) : std::string::npos;
  if (p == std::string::npos) {
    token = s;
    return;
  }
  token = s.substr(0, p);
  s.erase(0, p + 1);
}

namespace {
bool IsContinuation(char c) { return (uint8_t(c) & 0xC0) == 0x80; }
// Bytes of the sequence a lead byte starts (1 for ASCII and stray bytes).
size_t SequenceLength(char lead) {
  const uint8_t c = uint8_t(lead);
  return c >= 0xF0 && c < 0xF8 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
}
}  // namespace

std::string_view FirstChar(std::string_view s) {
  if (s.empty()) return s;
  const size_t n = SequenceLength(s[0]);
  if (n > s.size()) return s.substr(0, 1);
  for (size_t i = 1; i < n; ++i)
    if (!IsContinuation(s[i])) return s.substr(0, 1);
  return s.substr(0, n);
}

size_t Utf8Prefix(std::string_view s, size_t max) {
  // For "aй" (61 D0 B9) and max 2, n steps back from B9 to D0, whose two-byte sequence reaches
  // past max, so the result is 1.
  if (max >= s.size()) return s.size();
  // Step back over the continuation bytes of the character that max cuts,
  // and its lead byte; at most three of them belong to one character.
  size_t n = max;
  while (n > 0 && max - n < 3 && IsContinuation(s[n])) --n;
  // s[n] starts the character that max falls into when its sequence reaches
  // past max; stray continuation bytes are characters of their own.
  return n < max && !IsContinuation(s[n]) && SequenceLength(s[n]) > max - n ? n : max;
}

size_t PosFrom(std::string_view sub, std::string_view s, size_t from) {
  // Position 0 means not found, so a from of 0 is refused; from - 1 would also wrap round.
  if (sub.empty() || from == 0) return 0;
  if (from > s.size()) return 0;
  const size_t p = s.find(sub, from - 1);
  return p == std::string_view::npos ? 0 : p + 1;
}

void ReplaceAll(std::string& s, std::string_view sub, std::string_view repl, TReplaceAccept accept,
                void* user) {
  if (sub.empty()) return;
  size_t p = s.find(sub);
  while (p != std::string::npos) {
    if (!accept || accept(user, s, p)) {
      s.replace(p, sub.size(), repl);
      // Going on behind repl lets "a" become "aa" without looping; a refused match moves on one
      // byte, so an overlapping one is still offered.
      p = s.find(sub, p + repl.size());
    } else {
      p = s.find(sub, p + 1);
    }
  }
}

TFontRec MakeFontRec(AnsiString name, uint8_t size, uint8_t style, uint32_t color, uint8_t charset) {
  return TFontRec{std::move(name), size, style, color, charset};
}

int32_t FontSizeToHeight(int32_t points) {
  static const int32_t dpi = ScreenDpiY();
  // Adding 36, half of 72, rounds to the nearest: 10 points at 96 dpi give 996 / 72 = 13, hence
  // -13.
  return -((points * dpi + 36) / 72);
}

void AssignUniqueId(int32_t& id) {
  static int32_t counter = 0;
  // A number already set is kept, which is how all up-downs come to share one tag.
  if (id == 0) id = ++counter;
}
