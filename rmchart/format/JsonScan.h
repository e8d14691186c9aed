// JsonScan: a strict JSON text (RFC 8259) read in one pass into a handler's events,
// without a document tree and without recursion. Numbers are read with fast_float
// (FastFloat.h): exact (correctly rounded, so every double the writer prints comes
// back bit for bit, in the 32-bit build too, whose libstdc++ from_chars rounds some
// numbers twice in x87 registers), independent of the C locale, and without the C
// library's strtod, which MinGW's runtime makes take a lock around each of its
// allocations.
// The text comes from a TextSource in pieces through a buffer of a fixed size, so
// reading a file never holds the whole of it. A failure gives the byte offset where
// the text stops being JSON, from which Position gives the line and column.
// Portable: no Windows header.
//
// Classes in this file: TextSource, TextOfString, JsonScan.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "format/FastFloat.h"

namespace rmc {

// A text read in pieces, from its start again after Rewind.
class TextSource {
 public:
  virtual ~TextSource() = default;
  // Up to max bytes of the text into dst; 0 at its end (or on a read error).
  virtual size_t Read(char* dst, size_t max) = 0;
  // False when the text cannot be read again.
  virtual bool Rewind() = 0;
};

// A text in memory (not owned).
class TextOfString : public TextSource {
 public:
  explicit TextOfString(std::string_view text) : text_(text) {}
  size_t Read(char* dst, size_t max) override {
    const size_t n = std::min(max, text_.size() - at_);
    std::memcpy(dst, text_.data() + at_, n);
    at_ += n;
    return n;
  }
  bool Rewind() override {
    at_ = 0;
    return true;
  }

 private:
  std::string_view text_;
  size_t at_ = 0;
};

// Line and column (both from 1; columns count characters, not bytes) of a byte offset.
// A line ends at LF, CR LF or a CR alone (as editors of every system show them).
struct TextPosition {
  size_t line = 1, column = 1;
};
inline TextPosition Position(TextSource& text, size_t offset) {
  TextPosition at;
  if (!text.Rewind()) return at;
  char buf[1 << 14];
  size_t done = 0, got;
  bool afterCr = false;  // the byte before was a CR, whose line has been counted
  while (done < offset && (got = text.Read(buf, std::min(sizeof buf, offset - done))) > 0) {
    for (size_t k = 0; k < got; ++k) {
      const char c = buf[k];
      if (c == '\r' || (c == '\n' && !afterCr)) {
        ++at.line;
        at.column = 1;
      } else if (c != '\n' && (static_cast<unsigned char>(c) & 0xC0) != 0x80) {
        ++at.column;
      }
      afterCr = c == '\r';
    }
    done += got;
  }
  return at;
}

// Handler: null(), boolean(bool), number_integer(int64_t) for a negative whole number,
// number_unsigned(uint64_t) for another whole number, number_float(double) for any
// other number (and a whole one past 64 bits), string(std::string&), key(std::string&),
// start_object(), end_object(), start_array(), end_array(). The handler may throw.
template <typename Handler>
class JsonScan {
 public:
  JsonScan(TextSource& text, Handler& h) : source_(text), buf_(kBuffer, '\0'), h_(h) {
    p_ = end_ = buf_.data();
  }

  // Every token but a string is read whole from the buffer: this much of the text is
  // in it before one starts (a number longer than that is refused).
  static constexpr size_t kWindow = 64 * 1024;
  static constexpr size_t kBuffer = 4 * kWindow;

  // True when the whole text is one JSON value (with white space round it).
  bool Run() {
    // A UTF-8 byte order mark, which Windows editors put before a text, is no part of it.
    Ensure(3);
    if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
    Space();
    if (!Value()) return false;
    while (!open_.empty()) {
      Space();
      if (!Next()) return false;
    }
    Space();
    return p_ == end_ || Fail("text after the end of the JSON value");
  }

  size_t ErrorOffset() const { return base_ + size_t(p_ - buf_.data()); }
  const std::string& Error() const { return error_; }

 private:
  bool Fail(const char* what) {
    error_ = what;
    return false;
  }
  // Moves what is left to the front of the buffer and reads more behind it.
  void Fill() {
    const size_t left = size_t(end_ - p_);
    base_ += size_t(p_ - buf_.data());
    std::memmove(buf_.data(), p_, left);
    p_ = buf_.data();
    end_ = buf_.data() + left;
    while (!done_ && end_ < buf_.data() + buf_.size()) {
      const size_t got = source_.Read(end_, size_t(buf_.data() + buf_.size() - end_));
      if (got == 0) done_ = true;
      end_ += got;
    }
  }
  // At least n bytes ahead, unless the text ends first.
  void Ensure(size_t n) {
    if (size_t(end_ - p_) < n && !done_) Fill();
  }
  // The loops of the scanner walk a local pointer: a byte read through the member
  // could be the member itself, so the compiler would store it back at every step.
  void Space() {
    for (;;) {
      const char* q = p_;
      while (q < end_ && (*q == ' ' || *q == '\t' || *q == '\n' || *q == '\r')) ++q;
      p_ = q;
      if (q < end_ || done_) return;
      Fill();
    }
  }
  bool Literal(std::string_view word) {
    if (std::string_view(p_, size_t(end_ - p_)).substr(0, word.size()) != word)
      return Fail("invalid literal");
    p_ += word.size();
    return true;
  }

  // One value; an object or list is only opened here (Next reads on).
  bool Value() {
    Ensure(kWindow);
    if (p_ == end_) return Fail("unexpected end of text, a value expected");
    switch (*p_) {
      case '{':
        return Open('{');
      case '[':
        return Open('[');
      case '"':
        if (!String()) return false;
        h_.string(text_);
        return true;
      case 't':
        if (!Literal("true")) return false;
        h_.boolean(true);
        return true;
      case 'f':
        if (!Literal("false")) return false;
        h_.boolean(false);
        return true;
      case 'n':
        if (!Literal("null")) return false;
        h_.null();
        return true;
      default:
        if (*p_ == '-' || (*p_ >= '0' && *p_ <= '9')) return Number();
        return Fail("a value expected");
    }
  }

  bool Open(char bracket) {
    ++p_;
    open_.push_back(bracket);
    first_.push_back(true);
    if (bracket == '{')
      h_.start_object();
    else
      h_.start_array();
    return true;
  }

  // In the innermost open object or list: its end, or a comma and the next member.
  bool Next() {
    Ensure(kWindow);
    const char bracket = open_.back();
    const char close = bracket == '{' ? '}' : ']';
    if (p_ < end_ && *p_ == close) {
      ++p_;
      open_.pop_back();
      first_.pop_back();
      if (close == '}')
        h_.end_object();
      else
        h_.end_array();
      return true;
    }
    if (!first_.back()) {
      if (p_ == end_ || *p_ != ',') return Fail(close == '}' ? "',' or '}' expected" : "',' or ']' expected");
      ++p_;
      Space();
    }
    first_.back() = false;
    if (bracket == '{') {
      if (p_ == end_ || *p_ != '"') return Fail("a member name expected");
      if (!String()) return false;
      Space();
      if (p_ == end_ || *p_ != ':') return Fail("':' expected");
      ++p_;
      Space();
      h_.key(text_);
      return Value();
    }
    // Only after a scalar: a list or object it opened is read on by Next.
    const size_t depth = open_.size();
    return Value() && (open_.size() != depth || MoreNumbers());
  }

  static bool StartsNumber(char c) { return c == '-' || static_cast<unsigned char>(c - '0') <= 9; }
  static bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
  // In a list after an element: the numbers that follow it, one loop for them all
  // while a whole window of the text is in the buffer ahead of each. Anything else (the list's end,
  // another kind of value, a fault, the buffer's end) is left where Next would find
  // it, so it goes the general way, with the same checks and the same errors.
  bool MoreNumbers() {
    while (size_t(end_ - p_) >= kWindow || done_) {
      const char* q = p_;
      while (q < end_ && IsSpace(*q)) ++q;
      p_ = q;
      if (q == end_ || *q != ',') return true;
      ++q;
      while (q < end_ && IsSpace(*q)) ++q;
      if (q == end_ || !StartsNumber(*q) || (size_t(end_ - q) < kWindow && !done_)) return true;
      p_ = q;
      if (!Number()) return false;
    }
    return true;
  }

  static int Hex(char c) {
    return c >= '0' && c <= '9'   ? c - '0'
           : c >= 'a' && c <= 'f' ? c - 'a' + 10
           : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                  : -1;
  }
  bool Hex4(uint32_t& out) {
    if (end_ - p_ < 4) return Fail("unexpected end of text in a \\u escape");
    out = 0;
    for (int k = 0; k < 4; ++k) {
      const int d = Hex(p_[k]);
      if (d < 0) return Fail("\\u must be followed by four hexadecimal digits");
      out = out << 4 | uint32_t(d);
    }
    p_ += 4;
    return true;
  }
  void Put(uint32_t cp) {
    if (cp < 0x80) {
      text_ += char(cp);
    } else if (cp < 0x800) {
      text_ += char(0xC0 | cp >> 6);
      text_ += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      text_ += char(0xE0 | cp >> 12);
      text_ += char(0x80 | (cp >> 6 & 0x3F));
      text_ += char(0x80 | (cp & 0x3F));
    } else {
      text_ += char(0xF0 | cp >> 18);
      text_ += char(0x80 | (cp >> 12 & 0x3F));
      text_ += char(0x80 | (cp >> 6 & 0x3F));
      text_ += char(0x80 | (cp & 0x3F));
    }
  }
  // After the backslash.
  bool Escape() {
    Ensure(12);  // the longest escape: a surrogate pair, \uD83D\uDE00
    if (p_ == end_) return Fail("unexpected end of text in an escape");
    const char c = *p_++;
    switch (c) {
      case '"':
      case '\\':
      case '/':
        text_ += c;
        return true;
      case 'b':
        text_ += '\b';
        return true;
      case 'f':
        text_ += '\f';
        return true;
      case 'n':
        text_ += '\n';
        return true;
      case 'r':
        text_ += '\r';
        return true;
      case 't':
        text_ += '\t';
        return true;
      case 'u': {
        uint32_t cp;
        if (!Hex4(cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return Fail("a low surrogate without a high one before it");
        if (cp >= 0xD800 && cp <= 0xDBFF) {
          uint32_t low;
          if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u')
            return Fail("a high surrogate without a low one");
          p_ += 2;
          if (!Hex4(low)) return false;
          if (low < 0xDC00 || low > 0xDFFF) return Fail("a high surrogate without a low one");
          cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        Put(cp);
        return true;
      }
      default:
        --p_;
        return Fail("an invalid escape");
    }
  }
  // A whole UTF-8 character of 2 to 4 bytes starting at p_; false when it is not one.
  bool Utf8() {
    Ensure(4);
    const auto* u = reinterpret_cast<const unsigned char*>(p_);
    const unsigned char c = u[0];
    const size_t len = (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || size_t(end_ - p_) < len) return false;
    uint32_t cp = c & (0x7F >> len);
    for (size_t k = 1; k < len; ++k) {
      if ((u[k] & 0xC0) != 0x80) return false;
      cp = cp << 6 | (u[k] & 0x3F);
    }
    static const uint32_t kMin[] = {0, 0, 0x80, 0x800, 0x10000};
    if (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    text_.append(p_, len);
    p_ += len;
    return true;
  }
  // A string into text_, from its opening quote to past its closing one.
  bool String() {
    text_.clear();
    ++p_;
    for (;;) {
      const char* run = p_;
      while (p_ < end_ && static_cast<unsigned char>(*p_) >= 0x20 && static_cast<unsigned char>(*p_) < 0x80 &&
             *p_ != '"' && *p_ != '\\')
        ++p_;
      text_.append(run, size_t(p_ - run));
      if (p_ == end_ && !done_) {
        Fill();
        continue;
      }
      if (p_ == end_) return Fail("unexpected end of text in a string");
      const unsigned char c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        ++p_;
        return true;
      }
      if (c == '\\') {
        ++p_;
        if (!Escape()) return false;
      } else if (c < 0x20) {
        return Fail("a control character in a string (it must be escaped)");
      } else if (!Utf8()) {
        return Fail("a string that is not valid UTF-8");
      }
    }
  }

  // Past the digits from q; false when there is none.
  static bool Digits(const char*& q, const char* end) {
    const char* start = q;
    // Four bytes at a time while all four are digits: each byte's high half is 3, and
    // still 3 with 6 added (a carry out of a byte needs a high half of F, which fails).
    uint32_t w;
    while (end - q >= 4 && (std::memcpy(&w, q, 4),
                            ((w & 0xF0F0F0F0u) | ((w + 0x06060606u) & 0xF0F0F0F0u) >> 4) == 0x33333333u))
      q += 4;
    while (q < end && static_cast<unsigned char>(*q - '0') <= 9) ++q;
    return q > start;
  }
  bool FailAt(const char* at, const char* what) {
    p_ = at;
    return Fail(what);
  }
  bool Number() {
    const char* const start = p_;
    const char* const end = end_;
    const char* q = start;
    if (*q == '-') ++q;
    if (q < end && *q == '0') {
      ++q;
    } else if (!Digits(q, end)) {
      return FailAt(q, "a digit expected after '-'");
    }
    bool whole = true;
    if (q < end && *q == '.') {
      ++q;
      if (!Digits(q, end)) return FailAt(q, "a digit expected after the decimal point");
      whole = false;
    }
    if (q < end && (*q == 'e' || *q == 'E')) {
      ++q;
      if (q < end && (*q == '+' || *q == '-')) ++q;
      if (!Digits(q, end)) return FailAt(q, "a digit expected in the exponent");
      whole = false;
    }
    if (q < end && (*q == '.' || *q == 'e' || *q == 'E' || (*q >= '0' && *q <= '9')))
      return FailAt(q, "a number that goes on after its end");
    if (q == end && !done_) return FailAt(start, "a number longer than 64 KiB");
    p_ = q;
    if (whole) {
      if (*start == '-') {
        int64_t v;
        if (std::from_chars(start, q, v).ec == std::errc()) {
          h_.number_integer(v);
          return true;
        }
      } else {
        uint64_t v;
        if (std::from_chars(start, q, v).ec == std::errc()) {
          h_.number_unsigned(v);
          return true;
        }
      }
    }
    double v = 0;
    const auto r = fast_float::from_chars(start, q, v);
    if (r.ec != std::errc() || r.ptr != q) return FailAt(start, "an invalid number");
    // Past the range of a double fast_float gives an infinity: refused. A number too
    // small for a double is zero (as strtod gives it).
    if (v == HUGE_VAL || v == -HUGE_VAL) return FailAt(start, "a number too large for a double");
    h_.number_float(v);
    return true;
  }

  TextSource& source_;
  std::string buf_;
  const char* p_;
  char* end_;
  size_t base_ = 0;    // the offset in the text of the buffer's first byte
  bool done_ = false;  // the source has no more
  Handler& h_;
  std::string text_;
  std::vector<char> open_;   // the brackets of the open objects and lists
  std::vector<bool> first_;  // per open one: no member or element read yet
  std::string error_;
};

}  // namespace rmc
