// Share: the value that travels along links (TData), the link record
// (TEventLink), event and data dispatch, and the small utilities every
// component uses. Portable: no Windows header.
//
// Classes in this file: AnsiString, TData, TEventLink, TObj, TFontRec.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// An immutable byte string of UTF-8 text (whatever the system's ANSI code
// page; the name is the component set's), shared by reference count: copying
// a TData that holds a long text costs one increment.
class AnsiString {
 public:
  AnsiString() = default;
  AnsiString(const char* s) : AnsiString(std::string_view(s ? s : "")) {}
  AnsiString(std::string_view s) : p_(s.empty() ? nullptr : std::make_shared<const std::string>(s)) {}
  AnsiString(std::string&& s) : p_(s.empty() ? nullptr : std::make_shared<const std::string>(std::move(s))) {}
  AnsiString(const std::string& s) : AnsiString(std::string_view(s)) {}

  const std::string& str() const { return p_ ? *p_ : Empty(); }
  operator const std::string&() const { return str(); }
  std::string_view view() const { return str(); }
  const char* c_str() const { return str().c_str(); }
  size_t size() const { return p_ ? p_->size() : 0; }
  bool empty() const { return size() == 0; }
  // Number of owners of the text (0 for the empty string); for tests.
  long use_count() const { return p_.use_count(); }

  friend bool operator==(const AnsiString& a, const AnsiString& b) { return a.view() == b.view(); }
  friend bool operator==(const AnsiString& a, std::string_view b) { return a.view() == b; }
  friend bool operator==(const AnsiString& a, const char* b) { return a.view() == std::string_view(b); }

 private:
  static const std::string& Empty();
  std::shared_ptr<const std::string> p_;
};

// Value kinds, numbered as stored files and schemes number them.
enum DataKind : uint8_t {
  Empty = 0,
  Int = 1,
  Str = 2,
  Real = 7,
  Unlinked = 21,
};
// Bit 7 of Kind: the event loop is to fire the link in Forward next.
constexpr uint8_t ForwardFlag = 0x80;

struct TEventLink;

// The value of every link. Plain value semantics; only StrValue is managed.
struct TData {
  uint8_t Kind = Empty;
  int32_t IntValue = 0;
  AnsiString StrValue;
  double RealValue = 0.0;
  const TEventLink* Forward = nullptr;  // not owned; valid while ForwardFlag is set
  TData* Next = nullptr;                // not owned: the list's builder owns the nodes
};

// Root of every component: components are destroyed through it by their scheme.
class TObj {
 public:
  TObj() = default;
  TObj(const TObj&) = delete;
  TObj& operator=(const TObj&) = delete;
  virtual ~TObj() = default;
};

// Every action and data output has this shape.
using TMethod = void (*)(void* target, TData& value, uint16_t index);

// A link slot: linked when Method is set. Only schemes write slots.
struct TEventLink {
  TMethod Method = nullptr;
  void* Target = nullptr;
  uint16_t Index = 0;
  bool Linked() const { return Method != nullptr; }
};

// ---- Making and reading values ---------------------------------------------

void IntData(TData& d, int32_t v);
void StrData(TData& d, AnsiString s);
void NullData(TData& d);
inline TData MakeInt(int32_t v) {
  TData d;
  IntData(d, v);
  return d;
}
inline TData MakeStr(AnsiString s) {
  TData d;
  StrData(d, std::move(s));
  return d;
}

int32_t DataToInt(const TData& d);
AnsiString DataToStr(const TData& d);
bool DataToBool(const TData& d);
int32_t DataToIndex(const TData& d);
inline bool IsIntData(const TData& d) { return d.Kind == Int; }
inline uint8_t DataKindOf(const TData& d) { return d.Kind; }

// Conversion rules, usable on their own.
int32_t StrToIntPrefix(std::string_view s);
std::string IntToStr(int32_t v);
std::string RealToStr(double v);
int32_t RoundHalfEven(double v);  // modulo 2^32 as a signed 32-bit number

// ---- Lists -------------------------------------------------------------------

void CopyDataList(TData& dst, const TData& src);
void FreeDataList(TData& head);
// Takes the head of an arriving list: the list advances by one, or the head
// becomes Empty when there is no further node.
void ConsumeHead(TData& d);

// ---- Links -----------------------------------------------------------------

namespace link_detail {
template <auto M>
struct MemberOf;
template <class C, void (C::*M)(TData&, uint16_t)>
struct MemberOf<M> {
  using Class = C;
  static void Call(void* t, TData& d, uint16_t i) { (static_cast<C*>(t)->*M)(d, i); }
};
}  // namespace link_detail

// Type-safe link to a member action or data output: one indirect call per
// dispatch, no allocation, no lookup.
//   MakeLink<&TNURMChart::ActSetStyle>(0, link, chart);
template <auto M>
void MakeLink(uint16_t index, TEventLink& link, typename link_detail::MemberOf<M>::Class* target) {
  link = {&link_detail::MemberOf<M>::Call, target, index};
}
template <auto M>
TEventLink MakeLink(uint16_t index, typename link_detail::MemberOf<M>::Class* target) {
  return {&link_detail::MemberOf<M>::Call, target, index};
}
inline void MakeLink(uint16_t index, TEventLink& link, TMethod method, void* target) {
  link = {method, target, index};
}

// ---- Dispatch ----------------------------------------------------------------

using TDispatch = void (*)(const TEventLink& link, TData& value);
extern TDispatch EventDispatcher;  // NoDispatch until EnableDispatch
extern TDispatch PullDispatcher;

void NoDispatch(const TEventLink& link, TData& value);
void EnableDispatch();
void DisableDispatch();
bool DispatchEnabled();

namespace dispatch_detail {
// Calls the link, then every link the targets forward to, in a loop: a chain
// of forwards runs at constant stack depth.
inline void RunChain(const TEventLink& first, TData& value) {
  for (const TEventLink* l = &first; l && l->Method; l = value.Forward) {
    l->Method(l->Target, value, l->Index);
    if (!(value.Kind & ForwardFlag)) return;
    value.Kind &= uint8_t(~ForwardFlag);
  }
}
// The live behaviour of the event slot: RunChain.
void LiveEvent(const TEventLink& first, TData& value);
}  // namespace dispatch_detail

// While the live behaviour is in the slot it runs here, inline: every event
// of the program passes this way, and a call through the slot would double
// the cost of a link.
inline void FireEvent(const TEventLink& link, TData& value) {
  if (EventDispatcher != dispatch_detail::LiveEvent) return EventDispatcher(link, value);
  dispatch_detail::RunChain(link, value);
}
void FireCopy(const TEventLink& link, const TData& value);
void FireInt(const TEventLink& link, int32_t v);
void FireStr(const TEventLink& link, AnsiString s);
void FireNull(const TEventLink& link);

// Forward requests: the action's last step; the event loop fires the link
// after the action has returned. Inline: they sit on every chain's hot path.
inline void ForwardNull(TData& value, const TEventLink& link) {
  value.Kind = Empty | ForwardFlag;
  value.Forward = &link;
}
inline void ForwardData(TData& value, const TEventLink& link, const TData& src) {
  value = src;
  value.Kind |= ForwardFlag;
  value.Forward = &link;
}
inline void ForwardInt(TData& value, const TEventLink& link, int32_t v) {
  value.Kind = Int | ForwardFlag;
  value.IntValue = v;
  value.Next = nullptr;
  value.Forward = &link;
}
inline void ForwardStr(TData& value, const TEventLink& link, AnsiString s) {
  value.Kind = Str | ForwardFlag;
  value.StrValue = std::move(s);
  value.Next = nullptr;
  value.Forward = &link;
}

inline void PullData(const TEventLink& link, TData& value) { PullDispatcher(link, value); }
void PullDataMarked(TData& value, const TEventLink& link);
AnsiString PullStr(const TEventLink& link);
int32_t PullInt(const TEventLink& link);

AnsiString ReadStr(TData& arriving, const TEventLink& link, const AnsiString& def);
int32_t ReadInt(TData& arriving, const TEventLink& link, int32_t def);
TData ReadData(TData& arriving, const TEventLink& link, const TData* def);

// ---- Utilities ---------------------------------------------------------------

// Texts are UTF-8. Cuts s at the first ch: token gets what is before it, s
// what is after. Without ch, token := s and s stays. A ch beyond ASCII is a
// byte inside a multi-byte character, never a character: it is never found.
void CutToken(std::string& s, char ch, std::string& token);
// The first character of s: its whole UTF-8 sequence (a byte that starts no
// complete sequence is a character of its own); empty for an empty s.
std::string_view FirstChar(std::string_view s);
// The length of the longest start of s of at most max bytes that does not
// end inside a multi-byte character.
size_t Utf8Prefix(std::string_view s, size_t max);
// 1-based position of sub in s at or after from; 0 when none or sub is empty.
size_t PosFrom(std::string_view sub, std::string_view s, size_t from);
// Replaces every accepted occurrence of sub; inserted text is never searched again.
using TReplaceAccept = bool (*)(void* user, const std::string& s, size_t pos);
void ReplaceAll(std::string& s, std::string_view sub, std::string_view repl, TReplaceAccept accept = nullptr,
                void* user = nullptr);

// A font as the schemes give it to windowed components.
struct TFontRec {
  AnsiString Name;
  uint8_t Size = 0;     // points
  uint8_t Style = 0;    // 1 bold, 2 italic, 4 underline, 8 strike-out
  uint32_t Color = 0;   // window colour of the text
  uint8_t CharSet = 0;  // 1 DEFAULT_CHARSET, 204 RUSSIAN_CHARSET
};
TFontRec MakeFontRec(AnsiString name, uint8_t size, uint8_t style, uint32_t color, uint8_t charset);

// -((points * dpi + 36) div 72), with the screen's vertical dpi read once.
int32_t FontSizeToHeight(int32_t points);
// The screen's LOGPIXELSY (96 where there is no screen); platform file.
int32_t ScreenDpiY();

// Gives id the next process-wide number (first 1) when it is 0.
void AssignUniqueId(int32_t& id);
