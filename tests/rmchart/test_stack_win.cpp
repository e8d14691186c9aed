// rmchart.dll called on a stack that is only 4-byte aligned, as the 32-bit Windows
// calling convention allows (a thread of CreateThread, a caller built by another
// compiler): every call gives the answer and the picture it gives on a 16-byte-aligned
// stack. An assembly trampoline moves the stack 4, 8 or 12 bytes off the 16-byte
// boundary before it calls an export (or the chart's window procedure) itself, so no
// code of this test's compiler runs between the move and the call.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "rmchart/rmchart.h"
#include "tests/support/FileText.h"

#if defined(__i386__)

extern "C" {
// Calls fn (stdcall) with count 32-bit words of args, the first word at the lowest
// address, on a stack that is shift bytes below a 16-byte boundary at the call.
uint32_t __cdecl CallShifted(const void* fn, const uint32_t* args, int count, int shift);
// The stack's distance below a 16-byte boundary at the call that reached it.
uint32_t __stdcall StackShift();
}

asm(R"(
  .text
  .globl _CallShifted
_CallShifted:
  pushl %ebp
  movl %esp, %ebp
  pushl %esi
  movl 12(%ebp), %esi
  movl 16(%ebp), %ecx
  andl $-16, %esp
  leal 15(,%ecx,4), %eax
  andl $-16, %eax
  subl %eax, %esp
  subl 20(%ebp), %esp
  leal (,%ecx,4), %eax
  addl %eax, %esp
  movl %ecx, %eax
1:
  testl %eax, %eax
  jz 2f
  decl %eax
  pushl (%esi,%eax,4)
  jmp 1b
2:
  call *8(%ebp)
  movl -4(%ebp), %esi
  movl %ebp, %esp
  popl %ebp
  ret

  .globl _StackShift@0
_StackShift@0:
  leal 4(%esp), %eax
  negl %eax
  andl $15, %eax
  ret
)");

namespace {

using testfiles::Slurp;

constexpr int kId = 7;

uint32_t Word(const void* p) { return uint32_t(reinterpret_cast<uintptr_t>(p)); }

class Stack : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { module = LoadLibraryA(RMCHART_DLL); }
  template <typename F>
  static F* Fn(const char* name) {
    return reinterpret_cast<F*>(reinterpret_cast<void*>(GetProcAddress(module, name)));
  }
  static const void* Proc(const char* name) {
    return reinterpret_cast<const void*>(GetProcAddress(module, name));
  }
  // A windowless chart of 20,000 + 5,000 points: more than the dense cloud's threshold,
  // so its drawing and hit testing take the SSE2 paths and the thread pool.
  void SetUp() override {
    ASSERT_NE(module, nullptr);
    std::mt19937 rng(26);
    std::uniform_real_distribution<double> d(0, 100);
    x_.resize(25000);
    y_.resize(25000);
    for (size_t i = 0; i < x_.size(); ++i) x_[i] = d(rng), y_[i] = d(rng);
  }
  void TearDown() override { Fn<decltype(RMC_DELETECHART)>("RMC_DELETECHART")(kId); }

  // The chart of the cloud without its series: one region, axes 0..100 both.
  static void MakeChart(HWND parent = nullptr, int id = kId) {
    Fn<decltype(RMC_DELETECHART)>("RMC_DELETECHART")(id);
    ASSERT_EQ(Fn<decltype(RMC_CREATECHART)>("RMC_CREATECHART")(parent, id, 0, 0, 700, 400, 0, 0, 0, "",
                                                               "Tahoma", 1, 0),
              RMC_OK);
    ASSERT_EQ(Fn<decltype(RMC_ADDREGION)>("RMC_ADDREGION")(id, 0, 0, 700, 400, "", 0), RMC_OK);
    ASSERT_EQ(Fn<decltype(RMC_ADDDATAAXIS)>("RMC_ADDDATAAXIS")(id, 1, RMC_DAXIS_LEFT, 0, 100, 5, 8, 0, 0, 0,
                                                               0, "", "", "", 0),
              RMC_OK);
    ASSERT_EQ(Fn<decltype(RMC_ADDXAXIS)>("RMC_ADDXAXIS")(id, 1, RMC_DAXIS_BOTTOM, 0, 100, 5, 8, 0, 0, 0, 0,
                                                         "", "", "", 0),
              RMC_OK);
  }

  // An export called on a stack moved by shift bytes.
  static int Call(int shift, const char* name, std::vector<uint32_t> args) {
    const void* fn = Proc(name);
    EXPECT_NE(fn, nullptr) << name;
    if (!fn) return RMC_E_INTERNAL;
    return int(CallShifted(fn, args.data(), int(args.size()), shift));
  }

  static HMODULE module;
  std::vector<double> x_, y_;
};

HMODULE Stack::module = nullptr;

TEST(StackTrampoline, MovesTheStackByWhatItIsAsked) {
  for (int shift : {0, 4, 8, 12})
    EXPECT_EQ(CallShifted(reinterpret_cast<const void*>(&StackShift), nullptr, 0, shift), uint32_t(shift));
}

// The dense scatter added, drawn, hit-tested, written as PNG and SVG, saved and read
// back, on each stack: each answer and each file the same as on the aligned stack.
TEST_F(Stack, ExportsOfADenseScatterWorkOnAStackOffItsBoundary) {
  const std::string dir = RMC_TEST_OUT;
  std::vector<std::string> baseline;
  for (int shift : {0, 4, 8, 12}) {
    SCOPED_TRACE("stack moved by " + std::to_string(shift));
    MakeChart();
    ASSERT_EQ(Call(shift, "RMC_ADDXYSERIES",
                   {kId, 1, Word(x_.data()), Word(y_.data()), uint32_t(x_.size()), 0xFF2040C0u,
                    RMC_MARKER_CIRCLE, 5, 0, RMC_LINE_NONE}),
              RMC_OK);
    ASSERT_EQ(Call(shift, "RMC_DRAW", {kId}), RMC_OK);
    RMC_HITINFO hit{};
    ASSERT_EQ(Call(shift, "RMC_HITTEST", {kId, 350, 200, Word(&hit)}), RMC_OK);
    EXPECT_EQ(hit.kind, RMC_HIT_POINT);
    const std::string png = dir + "/stack" + std::to_string(shift) + ".png";
    const std::string svg = dir + "/stack" + std::to_string(shift) + ".svg";
    const std::string rmc = dir + "/stack" + std::to_string(shift) + ".rmc";
    ASSERT_EQ(Call(shift, "RMC_WRITEIMAGE", {kId, Word(png.c_str())}), RMC_OK);
    ASSERT_EQ(Call(shift, "RMC_WRITEIMAGE", {kId, Word(svg.c_str())}), RMC_OK);
    ASSERT_EQ(Call(shift, "RMC_WRITERMCFILE", {kId, Word(rmc.c_str())}), RMC_OK);
    const int again = kId + 1;
    ASSERT_EQ(Call(shift, "RMC_CREATECHARTFROMFILE", {0, again, 0, 0, 0, Word(rmc.c_str())}), RMC_OK);
    RMC_HITINFO hit2{};
    EXPECT_EQ(Call(shift, "RMC_HITTEST", {again, 350, 200, Word(&hit2)}), RMC_OK);
    EXPECT_EQ(hit2.point, hit.point);
    EXPECT_EQ(Call(shift, "RMC_DELETECHART", {again}), RMC_OK);
    char buf[64] = {};
    EXPECT_GE(Call(shift, "RMC_GETLASTERRORTEXT", {kId, Word(buf), sizeof buf}), 0);
    std::vector<std::string> got = {Slurp(png), Slurp(svg), Slurp(rmc), std::to_string(hit.point)};
    ASSERT_GT(got[0].size(), 1000u);
    if (baseline.empty())
      baseline = got;
    else
      for (size_t i = 0; i < got.size(); ++i) EXPECT_TRUE(got[i] == baseline[i]) << "output " << i;
  }
}

// The chart's window procedure, called straight and through SendMessage on a moved
// stack: it paints the dense scatter into a memory DC as on an aligned one.
TEST_F(Stack, TheWindowProcedureWorksOnAStackOffItsBoundary) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"RmcStackParent";
  RegisterClassW(&wc);
  HWND parent = CreateWindowW(L"RmcStackParent", L"stack", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 720, 440,
                              nullptr, nullptr, wc.hInstance, nullptr);
  ASSERT_NE(parent, nullptr);
  const int id = kId + 2;
  MakeChart(parent, id);
  ASSERT_EQ(
      Fn<decltype(RMC_ADDXYSERIES)>("RMC_ADDXYSERIES")(id, 1, x_.data(), y_.data(), int(x_.size()),
                                                       0xFF2040C0u, RMC_MARKER_CIRCLE, 5, 0, RMC_LINE_NONE),
      RMC_OK);
  ASSERT_EQ(Fn<decltype(RMC_SETTOOLTIPS)>("RMC_SETTOOLTIPS")(id, 1), RMC_OK);
  HWND chart = FindWindowExW(parent, nullptr, L"RMChartCtrl", nullptr);
  ASSERT_NE(chart, nullptr);
  RECT r;
  GetClientRect(chart, &r);
  const void* proc = reinterpret_cast<const void*>(GetWindowLongPtrW(chart, GWLP_WNDPROC));
  const void* send = reinterpret_cast<const void*>(&SendMessageW);
  std::vector<std::vector<uint32_t>> pictures;
  for (int shift : {0, 4, 8, 12}) {
    for (const void* fn : {proc, send}) {
      SCOPED_TRACE("stack moved by " + std::to_string(shift) +
                   (fn == proc ? ", window procedure" : ", SendMessage"));
      BITMAPINFO bi{};
      bi.bmiHeader = {sizeof(BITMAPINFOHEADER), r.right, -r.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
      void* bits = nullptr;
      HBITMAP bmp = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
      HDC dc = CreateCompatibleDC(nullptr);
      HGDIOBJ old = SelectObject(dc, bmp);
      // A change to draw (drawn at the next paint, inside the window procedure), the
      // paint into the DC, a mouse move (the hit test of the tooltip).
      ASSERT_EQ(Fn<decltype(RMC_DRAW)>("RMC_DRAW")(id), RMC_OK);
      CallShifted(fn, std::vector<uint32_t>{Word(chart), WM_PRINTCLIENT, Word(dc), PRF_CLIENT}.data(), 4,
                  shift);
      CallShifted(
          fn,
          std::vector<uint32_t>{Word(chart), WM_MOUSEMOVE, 0, uint32_t(MAKELPARAM(300 + shift, 200))}.data(),
          4, shift);
      GdiFlush();
      const uint32_t* p = static_cast<const uint32_t*>(bits);
      pictures.emplace_back(p, p + size_t(r.right) * size_t(r.bottom));
      SelectObject(dc, old);
      DeleteDC(dc);
      DeleteObject(bmp);
      EXPECT_TRUE(pictures.back() == pictures.front());
    }
  }
  // Not a blank: the cloud's colour is in the picture.
  size_t cloud = 0;
  for (uint32_t c : pictures.front()) cloud += (c & 0xFFFFFFu) == 0x2040C0u;
  EXPECT_GT(cloud, 1000u);
  Fn<decltype(RMC_DELETECHART)>("RMC_DELETECHART")(id);
  DestroyWindow(parent);
}

}  // namespace

#endif  // __i386__
