// Random sequences of RMC_* calls with random arguments, good and bad, through a
// table of the functions (the native build's own, or the DLL's under Wine). After
// every call the chart must still be valid and drawable; no call may crash or
// write outside a buffer (the sanitizers watch the native run).
#pragma once

#include <algorithm>
#include <climits>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "rmchart/rmchart.h"

namespace randomcalls {

// Turns a seed into a stream of library calls and reports how each one ended. The caller fills the
// table of function pointers, hands it to the driver with a seed, a parent window and a scratch
// folder, and then calls Step as often as it likes. A step draws a chart id, a region, a series
// and a case, lets small generators make the arguments, and calls through the table. The pointers
// start out null and are not tested before use, so those that Step calls must be set first. Result
// -1000 is the driver's own verdict that a checked promise was broken; other results come from the
// library, or are 0.
struct Fns {
// The type comes from the prototype in rmchart.h, so a changed signature changes the pointer with
// it. The leading :: is needed because the member has the same name as the function, and decltype
// does not call or link that function, which lets the table be filled from a DLL.
#define RMC_FN(name) decltype(&::name) name = nullptr;
  RMC_FN(RMC_CREATECHART)
  RMC_FN(RMC_CREATECHARTFROMFILE)
  RMC_FN(RMC_WRITERMCFILE)
  RMC_FN(RMC_DELETECHART)
  RMC_FN(RMC_SETCTRLSIZE)
  RMC_FN(RMC_SETCTRLSTYLE)
  RMC_FN(RMC_SETCTRLBGIMAGE)
  RMC_FN(RMC_SETCTRLBGCOLOR)
  RMC_FN(RMC_DRAW)
  RMC_FN(RMC_WRITEIMAGE)
  RMC_FN(RMC_COPYTOCLIPBOARD)
  RMC_FN(RMC_ADDREGIONI)
  RMC_FN(RMC_ADDREGION)
  RMC_FN(RMC_ADDCAPTIONI)
  RMC_FN(RMC_SETCAPTIONTEXT)
  RMC_FN(RMC_ADDGRID)
  RMC_FN(RMC_SETGRIDBGCOLOR)
  RMC_FN(RMC_SETGRIDGRADIENT)
  RMC_FN(RMC_SETGRIDBICOLOR)
  RMC_FN(RMC_ADDDATAAXIS)
  RMC_FN(RMC_SETDAXTEXTCOLOR)
  RMC_FN(RMC_SETDAXLINESTYLE)
  RMC_FN(RMC_ADDLABELAXIS)
  RMC_FN(RMC_SETLAXLABELS)
  RMC_FN(RMC_SETLAXLABELSRANGE)
  RMC_FN(RMC_SETLAXCOUNT)
  RMC_FN(RMC_SETLAXTICKCOUNT)
  RMC_FN(RMC_SETLAXTEXTCOLOR)
  RMC_FN(RMC_SETLAXLINESTYLE)
  RMC_FN(RMC_ADDBARSERIES)
  RMC_FN(RMC_SETSERIESDATA)
  RMC_FN(RMC_SETSERIESDATARANGE)
  RMC_FN(RMC_SETSINGLEBARCOLORS)
  RMC_FN(RMC_SETSERIESLUCENT)
  RMC_FN(RMC_SETSERIESSTYLE)
  RMC_FN(RMC_ADDPIESERIES)
  RMC_FN(RMC_ADDDONUTSERIES)
  RMC_FN(RMC_ADDLINESERIES)
  RMC_FN(RMC_ADDAREASERIES)
  RMC_FN(RMC_ADDXYSERIES)
  RMC_FN(RMC_ADDXAXIS)
  RMC_FN(RMC_ADDLEGEND)
  RMC_FN(RMC_SETSERIESNAME)
  RMC_FN(RMC_RND)
  RMC_FN(RMC_SETTEXTCODEPAGE)
  RMC_FN(RMC_GETLASTERRORTEXT)
  RMC_FN(RMC_HITTEST)
  RMC_FN(RMC_SETTOOLTIPS)
  RMC_FN(RMC_SETBARTYPE)
  RMC_FN(RMC_SETDAXSCALE)
  RMC_FN(RMC_SETLAXLABELFIT)
  RMC_FN(RMC_SETDPI)
  RMC_FN(RMC_SETPICTUREFOLDER)
#undef RMC_FN
};

// The list of names, for filling the table from a DLL.
// One name a line: clang-format lays out a list of macro calls differently at each run.
// clang-format off
#define RMC_ALL_FUNCTIONS(X) \
  X(RMC_CREATECHART)         \
  X(RMC_CREATECHARTFROMFILE) \
  X(RMC_WRITERMCFILE)        \
  X(RMC_DELETECHART)         \
  X(RMC_SETCTRLSIZE)         \
  X(RMC_SETCTRLSTYLE)        \
  X(RMC_SETCTRLBGIMAGE)      \
  X(RMC_SETCTRLBGCOLOR)      \
  X(RMC_DRAW)                \
  X(RMC_WRITEIMAGE)          \
  X(RMC_COPYTOCLIPBOARD)     \
  X(RMC_ADDREGIONI)          \
  X(RMC_ADDREGION)           \
  X(RMC_ADDCAPTIONI)         \
  X(RMC_SETCAPTIONTEXT)      \
  X(RMC_ADDGRID)             \
  X(RMC_SETGRIDBGCOLOR)      \
  X(RMC_SETGRIDGRADIENT)     \
  X(RMC_SETGRIDBICOLOR)      \
  X(RMC_ADDDATAAXIS)         \
  X(RMC_SETDAXTEXTCOLOR)     \
  X(RMC_SETDAXLINESTYLE)     \
  X(RMC_ADDLABELAXIS)        \
  X(RMC_SETLAXLABELS)        \
  X(RMC_SETLAXLABELSRANGE)   \
  X(RMC_SETLAXCOUNT)         \
  X(RMC_SETLAXTICKCOUNT)     \
  X(RMC_SETLAXTEXTCOLOR)     \
  X(RMC_SETLAXLINESTYLE)     \
  X(RMC_ADDBARSERIES)        \
  X(RMC_SETSERIESDATA)       \
  X(RMC_SETSERIESDATARANGE)  \
  X(RMC_SETSINGLEBARCOLORS)  \
  X(RMC_SETSERIESLUCENT)     \
  X(RMC_SETSERIESSTYLE)      \
  X(RMC_ADDPIESERIES)        \
  X(RMC_ADDDONUTSERIES)      \
  X(RMC_ADDLINESERIES)       \
  X(RMC_ADDAREASERIES)       \
  X(RMC_ADDXYSERIES)         \
  X(RMC_ADDXAXIS)            \
  X(RMC_ADDLEGEND)           \
  X(RMC_SETSERIESNAME)       \
  X(RMC_RND)                 \
  X(RMC_SETTEXTCODEPAGE)     \
  X(RMC_GETLASTERRORTEXT)    \
  X(RMC_HITTEST)             \
  X(RMC_SETTOOLTIPS)         \
  X(RMC_SETBARTYPE)          \
  X(RMC_SETDAXSCALE)         \
  X(RMC_SETLAXLABELFIT)      \
  X(RMC_SETDPI)               \
  X(RMC_SETPICTUREFOLDER)
// clang-format on

class Driver {
 public:
  // check(id) runs after every call on every chart id the driver uses.
  Driver(const Fns& f, uint32_t seed, RMC_HWND parent, std::string tmpDir)
      : f_(f), rng_(seed), parent_(parent), tmp_(std::move(tmpDir)) {
    // Sized once here and not resized later, so the data() pointers that Step passes on stay valid
    // for the driver's life.
    values_.resize(kBuffer);
    colors_.resize(kBuffer);
    shares_.resize(kBuffer);
    for (int i = 0; i < kBuffer; ++i) {
      values_[size_t(i)] = Pick({0.0, 1.5, -3.0, 100.0, 1e300, -1e300, 42.0, double(i)});
      colors_[size_t(i)] = RMC_COLOR(rng_());
      // The same choices as for values_ without -3.0 and -1e300, so nothing here is negative.
      shares_[size_t(i)] = Pick({0.0, 1.5, 100.0, 1e300, 42.0, double(i)});
    }
  }

  // Length of the three buffers. Calls that start up to 20 elements in limit their count to
  // kBuffer - 20, so a larger offset needs a smaller limit.
  static constexpr int kBuffer = 300;
  // So few ids make calls meet on the same chart: one is created again while it exists, or drawn
  // after it was deleted.
  static constexpr int kIds[] = {10001, 10002, 5, -1};

  // One random call; returns its result (ignored by callers but kept for counting).
  int Step() {
    // Pick takes a list or a vector, not an array, hence the copy.
    const int id = Pick(std::vector<int>(std::begin(kIds), std::end(kIds)));
    // Drawn before the case is known, so they use up random numbers even in cases that ignore
    // them. Both ranges start at -1 to include numbers that no region or series should have.
    const int r = Int(-1, 6), s = Int(-1, 3);
    // The 47 values are equally likely, and 46 lands in default. A new case needs a higher upper
    // bound here, or it is not reached.
    switch (Int(0, 46)) {
      case 0:
        return f_.RMC_CREATECHART(Coin() ? parent_ : nullptr, id, Int(-10, 50), Int(-10, 50), Size(), Size(),
                                  Colour(), Int(-1, 6), Int(-1, 1), Text(), Text(), Int(0, 1), 0);
      case 1:
        return f_.RMC_CREATECHARTFROMFILE(Coin() ? parent_ : nullptr, id, 0, 0, 0, File());
      case 2:
        return f_.RMC_WRITERMCFILE(id, File());
      case 3:
        // Deletes in 1 of 21 draws of this case, about once in 987 steps, so that charts live long
        // enough to gather content. Otherwise it returns 0 without calling the library.
        return Int(0, 20) == 0 ? f_.RMC_DELETECHART(id) : 0;
      case 4:
        return f_.RMC_SETCTRLSIZE(id, Size(), Size(), 0, Int(0, 1));
      case 5:
        return f_.RMC_SETCTRLSTYLE(id, Int(-2, 7));
      case 6:
        return f_.RMC_SETCTRLBGIMAGE(id, Text());
      case 7:
        return f_.RMC_SETCTRLBGCOLOR(id, Colour());
      case 8:
        return f_.RMC_DRAW(id);
      case 9: {
        RMC_REGIONRECORD rec = RegionRecord();
        // Int(0, 10) is zero once in 11 draws, so about 9% of these calls pass null. The same
        // idiom serves the other pointers below.
        return f_.RMC_ADDREGIONI(id, Int(0, 10) ? &rec : nullptr);
      }
      case 10:
        return f_.RMC_ADDREGION(id, Coord(), Coord(), Coord(), Coord(), Text(), Int(0, 1));
      case 11: {
        RMC_CAPTIONRECORD rec = CaptionRecord();
        return f_.RMC_ADDCAPTIONI(id, r, Int(0, 10) ? &rec : nullptr);
      }
      case 12:
        return f_.RMC_SETCAPTIONTEXT(id, r, Text());
      case 13:
        return f_.RMC_ADDGRID(id, r, Colour(), Int(-1, 3), Coord(), Coord(), Coord(), Coord(), Int(-1, 4));
      case 14:
        return f_.RMC_SETGRIDBGCOLOR(id, r, Colour());
      case 15:
        return f_.RMC_SETGRIDGRADIENT(id, r, Int(-1, 3));
      case 16:
        return f_.RMC_SETGRIDBICOLOR(id, r, Int(-1, 4));
      case 17:
        return f_.RMC_ADDDATAAXIS(id, r, Int(0, 9), Real(), Real(), Pick({0, 2, 11, 1000, -1, 5000}),
                                  Int(-1, 30), Colour(), Colour(), Int(-1, 7), Int(-1, 12), Text(), Text(),
                                  Text(), Int(-1, 16));
      case 18:
        return f_.RMC_SETDAXTEXTCOLOR(id, r, Colour());
      case 19:
        return f_.RMC_SETDAXLINESTYLE(id, r, Int(-1, 7));
      case 20:
        return f_.RMC_ADDLABELAXIS(id, r, Labels(), Int(-1, 3), Count(), Int(0, 9), Int(-1, 30), Colour(),
                                   Int(-1, 16), Colour(), Int(-1, 7), Text());
      case 21:
        return f_.RMC_SETLAXLABELS(id, r, Labels());
      case 22:
        return f_.RMC_SETLAXLABELSRANGE(id, r, Int(-2, 120), Int(-2, 120));
      case 23:
        return f_.RMC_SETLAXCOUNT(id, r, Count());
      case 24:
        return f_.RMC_SETLAXTICKCOUNT(id, r, Count());
      case 25:
        return f_.RMC_SETLAXTEXTCOLOR(id, r, Colour());
      case 26:
        return f_.RMC_SETLAXLINESTYLE(id, r, Int(-1, 7));
      case 27: {
        int n = Count();
        return f_.RMC_ADDBARSERIES(id, r, Int(0, 10) ? values_.data() : nullptr, n, Int(0, 4), Int(-1, 10),
                                   Int(0, 1), Colour(), Int(0, 1), Int(0, 1), Int(0, 1), Int(-1, 2), 0);
      }
      case 28:
        // Offset and count together stay inside the buffer: at most 20 + 280 = 300. The limit also
        // turns INT_MAX and 20000000 into 280, so the bad counts left here are the negative ones.
        return f_.RMC_SETSERIESDATA(id, r, s, Int(0, 10) ? values_.data() + Int(0, 20) : nullptr,
                                    std::min(Count(), kBuffer - 20), Int(-1, 2));
      case 29:
        // Runs past both ends of the 300 buffered values, and the two limits may come in reverse
        // order.
        return f_.RMC_SETSERIESDATARANGE(id, r, s, Int(-2, 320), Int(-2, 320));
      case 30:
        return f_.RMC_SETSINGLEBARCOLORS(id, r, Int(0, 10) ? colors_.data() : nullptr, Count());
      case 31:
        return f_.RMC_SETSERIESLUCENT(id, r, s, Int(-1, 2));
      case 32:
        return f_.RMC_SETSERIESSTYLE(id, r, s, Int(-1, 10));
      case 33:
      case 34: {
        // Mostly slices a pie takes (none negative), so that pies get made.
        const double* v = Int(0, 10) ? (Int(0, 3) ? shares_.data() : values_.data()) : nullptr;
        const RMC_COLOR* c = Int(0, 10) ? colors_.data() : nullptr;
        // The number of colours is drawn apart from the number of slices, so there can be fewer
        // colours than slices, or more.
        const int n = Count(), nc = Pick({0, 1, 3, kBuffer, -1, INT_MAX});
        const int angle = Pick({0, 90, -360, 360, 361, -400}), explode = Int(-1, 4), labels = Int(-1, 4);
        // Two case numbers share this block and the coin splits them, so pie and donut each get 1
        // in 47 steps, like a function with a case of its own.
        return Coin() ? f_.RMC_ADDPIESERIES(id, r, v, n, c, nc, Labels(), angle, explode, labels)
                      : f_.RMC_ADDDONUTSERIES(id, r, v, n, c, nc, Labels(), angle, explode, labels,
                                              Pick({0, 50, 90, 91, -1}));
      }
      case 35:
      case 36: {
        const double* v = Int(0, 10) ? values_.data() : nullptr;
        const int n = Count(), width = Pick({0, 2, 20, 21, -1}), line = Int(-1, 7), marker = Int(-1, 5);
        const int size = Pick({0, 7, 50, 51, -1}), smooth = Int(0, 1);
        return Coin()
                   ? f_.RMC_ADDLINESERIES(id, r, v, n, Colour(), width, line, marker, size, smooth, Int(0, 1))
                   : f_.RMC_ADDAREASERIES(id, r, v, n, Colour(), width, line, marker, size, smooth,
                                          Int(0, 1));
      }
      case 37: {
        const double* x = Int(0, 10) ? values_.data() : nullptr;
        // Both pointers look into values_, y up to 20 elements later, so the count must suit the
        // shorter rest: 300 - 20 = 280.
        const double* y = Int(0, 10) ? values_.data() + Int(0, 20) : nullptr;
        return f_.RMC_ADDXYSERIES(id, r, x, y, std::min(Count(), kBuffer - 20), Colour(), Int(-1, 5),
                                  Pick({0, 7, 50, 51, -1}), Pick({0, 2, 20, 21, -1}), Int(-1, 7));
      }
      case 38:
        return f_.RMC_ADDXAXIS(id, r, Int(0, 9), Real(), Real(), Pick({0, 2, 11, 1000, -1, 5000}),
                               Int(-1, 30), Colour(), Colour(), Int(-1, 7), Int(-1, 12), Text(), Text(),
                               Text(), Int(-1, 16));
      case 39:
        return f_.RMC_ADDLEGEND(id, r, Int(-1, 5), Labels(), Int(-1, 30), Colour(), Colour(), Int(0, 1));
      case 40:
        return f_.RMC_SETSERIESNAME(id, r, s, Text());
      case 41:
        return LastErrorText(id);
      case 42:
        return f_.RMC_SETBARTYPE(id, r, Int(-1, 4));
      case 43:
        return f_.RMC_SETDAXSCALE(id, r, Int(-1, 2));
      case 44:
        return f_.RMC_SETLAXLABELFIT(id, r, Int(-1, 5));
      case 45:
        return f_.RMC_SETDPI(id, Pick({0, 47, 48, 96, 120, 144, 192, 960, 961, -96}));
      default: {
        // The bounds are drawn independently and may be equal or reversed. With lo = 60 and hi =
        // -5 the check accepts -5 to 60.
        int lo = Pick({INT_MIN, -5, 0, 1, 60, INT_MAX}), hi = Pick({INT_MIN, -5, 0, 1, 60, INT_MAX});
        int v = f_.RMC_RND(lo, hi);
        // The random number itself is not returned, since a good one such as -5 would look like a
        // failure code.
        return v >= std::min(lo, hi) && v <= std::max(lo, hi) ? 0 : -1000;  // -1000: out of bounds
      }
    }
  }

 private:
  // Both ends are included, and lo must not exceed hi.
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  bool Coin() { return Int(0, 1) != 0; }
  template <typename T>
  T Pick(std::initializer_list<T> v) {
    // The whole list is evaluated before one element is chosen, so a draw inside it is used up
    // even when another element wins. An empty list would ask for Int(0, -1), which is not
    // allowed.
    return *(v.begin() + Int(0, int(v.size()) - 1));
  }
  template <typename T>
  T Pick(const std::vector<T>& v) {
    return v[size_t(Int(0, int(v.size()) - 1))];
  }
  // The last failure's words into a buffer of a random size: a zero-terminated text
  // that fits, no byte written past the size, and the whole length returned.
  int LastErrorText(int id) {
    char buffer[64];
    // A known byte everywhere shows later whether the library wrote at buffer[size]. The largest
    // size, 40, leaves that index well inside the 64 bytes.
    std::fill(std::begin(buffer), std::end(buffer), '#');
    const int size = Pick({-1, 0, 1, 7, 40});
    const int n = f_.RMC_GETLASTERRORTEXT(id, Int(0, 10) ? buffer : nullptr, size);
    if (n < 0) return n;
    // Without room for even a terminator there is no text to check, and buffer[-1] lies outside
    // the array.
    if (size <= 0) return 0;
    const size_t held = std::strlen(buffer);
    // With size 7 and a message of 30 characters, n is 30, at most 6 characters may be held, and
    // buffer[7] must still be '#'.
    const bool fits = held < size_t(size) && held <= size_t(n) && buffer[size] == '#';
    return fits ? 0 : -1000;  // -1000: a broken contract
  }
  // A count never larger than the buffers, unless it is one the library must refuse unread.
  int Count() { return Pick({-1, 0, 1, 3, 7, 100, kBuffer, INT_MAX, 20000000, INT_MIN}); }
  int Size() { return Pick({-1, 0, 1, 50, 300, 525, 16385, 100000}); }
  // INT_MIN has no positive counterpart in an int, so it puts arithmetic on coordinates to the
  // test.
  int Coord() { return Pick({0, 5, 10, 35, -5, -400, 1000, 200000, INT_MIN}); }
  double Real() {
    // The product is beyond the range of a double and becomes infinity; inf - inf below then gives
    // NaN.
    double inf = 1e308 * 10;
    return Pick({0.0, 100.0, -50.0, 1e300, inf, -inf, inf - inf, 0.5});
  }
  RMC_COLOR Colour() {
    return Pick<RMC_COLOR>({0u, 0xFFFFFFFEu, 0x0047DDF8u, 0xFFFFFFu, 0x80FF0000u, RMC_COLOR(rng_())});
  }
  // The pointers lead to literals or to long_, so several results can be used in one call without
  // overwriting each other.
  const char* Text() {
    switch (Int(0, 7)) {
      case 0:
        return nullptr;
      case 1:
        return "";
      case 2:
        return "paper.jpg";
      case 3:
        return "Tahoma";
      case 4:
        return "\xCF\xF0\xEE\xE8\xE7\r\n\xE2\xEE\xE4";  // high bytes of an 8-bit code page
      case 5:
        return long_.c_str();
      case 6:
        return "no-such-picture.png";
      default:
        return "caption";
    }
  }
  // A star ends each label, as in the demo chart's list, so "**" stands for labels that are empty.
  const char* Labels() {
    switch (Int(0, 4)) {
      case 0:
        return nullptr;
      case 1:
        return "";
      case 2:
        return "a*b*c*";
      case 3:
        return manyLabels_.c_str();
      default:
        return "**";
    }
  }
  const char* File() {
    // Kept in a member so that the pointer outlives this function. The next call replaces it, so
    // one library call can take just one File(). Loading and writing draw from the same paths, so
    // a load may meet a file that an earlier step wrote.
    path_ = Pick<std::string>({"", tmp_ + "/random-a.rmc", tmp_ + "/random-b.rmc",
                               tmp_ + "/no/such/dir/x.rmc", tmp_ + "/garbage.rmc"});
    return Int(0, 10) ? path_.c_str() : nullptr;
  }
  RMC_REGIONRECORD RegionRecord() {
    RMC_REGIONRECORD rec;
    // One byte fills the whole record, numbers and text alike. Unless it is 0, the footer has no
    // terminator of its own, and 255 makes an int field -1.
    std::memset(&rec, Int(0, 255), sizeof rec);
    if (Coin()) {
      rec.left = Coord();
      rec.top = Coord();
      rec.width = Coord();
      rec.height = Coord();
      // Ends the text at a random place: fill byte 65 and index 3 give "AAA". The highest index
      // must stay inside the footer array.
      rec.footer[Int(0, 200)] = 0;
    }
    return rec;
  }
  RMC_CAPTIONRECORD CaptionRecord() {
    RMC_CAPTIONRECORD rec;
    std::memset(&rec, Int(0, 255), sizeof rec);
    // Half the records keep the raw fill; the others get drawn fields and a terminated text.
    if (Coin()) {
      rec.bgColor = Colour();
      rec.textColor = Colour();
      rec.fontSize = Int(-1, 30);
      rec.alignment = Int(-1, 3);
      rec.text[Int(0, 203)] = 0;
    }
    return rec;
  }

  // A copy, so changes to the caller's table after construction have no effect here.
  Fns f_;
  // The single source of randomness: one more draw anywhere shifts every later call for the same
  // seed. The order in which a call's arguments are evaluated is up to the compiler, so a seed
  // need not give the same calls in another build.
  std::mt19937 rng_;
  RMC_HWND parent_;
  std::string tmp_, path_;
  std::vector<double> values_, shares_;
  std::vector<RMC_COLOR> colors_;
  std::string long_ = std::string(5000, 'L');
  // Builds "L0*L1*" up to "L149*", 150 labels in 640 characters.
  std::string manyLabels_ = [] {
    std::string s;
    for (int i = 0; i < 150; ++i) s += "L" + std::to_string(i) + "*";
    return s;
  }();
};

}  // namespace randomcalls
