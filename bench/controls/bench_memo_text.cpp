// Times the list operations on large native lists: VarText of a memo with
// 200,000 lines, SetStrings of the same text, and VarText of a list box with
// 20,000 items. Prints the best, median and worst of repeated runs.
//   wine bench_memo_text.exe [repeats]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/support/WinClock.h"
#include "controls/nuListBox.h"
#include "controls/nuMemo.h"
#include "win/nuMainForm.h"

namespace {

template <class F>
void Time(const char* name, int repeats, F&& run) {
  const std::vector<double> ms = benchclock::SortedRunsMs(run, repeats);
  printf("%-36s runs %3d  best %9.2f ms  median %9.2f ms  worst %9.2f ms\n", name, repeats, ms.front(),
         ms[ms.size() / 2], ms.back());
  fflush(stdout);
}

std::string Rows(int n) {
  std::string s;
  for (int i = 0; i < n; ++i)
    s += std::to_string(1950 + i % 76) + "\xE3;" + std::to_string(15 + i % 86) + "\r\n";
  return s;
}

}  // namespace

int main(int argc, char** argv) {
  const int repeats = argc > 1 ? std::max(1, atoi(argv[1])) : 10;
  TNUMainForm form(nullptr);
  form.Width = 400;
  form.Height = 300;
  form.Init();
  form.Window->Show();

  TNUMemo memo(form.Window.get());
  memo.Width = 300;
  memo.Height = 200;
  memo.ScrollBars = 3;
  memo.Editable = 1;
  memo.Init();
  {
    // The data window's memo: 240x220, vertical scroll bar only, so lines wrap.
    TNUMemo rows(form.Window.get());
    rows.Width = 240;
    rows.Height = 220;
    rows.ScrollBars = 2;
    rows.Editable = 1;
    rows.Init();
    Time("memo clear + AddItem 76 rows + paint", repeats, [&] {
      TData none;
      rows.ActClear(none, 0);
      for (int y = 1950; y <= 2025; ++y)
        rows.AddItem(std::to_string(y) + "\xE3;" + std::to_string(15 + y % 86));
      // the repaint that follows, as the message loop would run it
      MSG msg;
      while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageA(&msg);
      UpdateWindow(form.Window->Handle());
    });
  }
  const std::string text = Rows(200000);
  Time("memo SetStrings 200000 lines", std::max(1, repeats / 5), [&] { memo.SetStrings(text); });
  size_t size = 0;
  Time("memo VarText 200000 lines", repeats, [&] {
    TData v;
    memo.VarText(v, 0);
    size = v.StrValue.size();
  });
  printf("  (text of %zu bytes)\n", size);

  TNUListBox list(form.Window.get());
  list.Width = 300;
  list.Height = 200;
  list.VScrollBar = 1;
  list.Init();
  const std::string items = Rows(20000);
  Time("list box SetStrings 20000 items", std::max(1, repeats / 5), [&] { list.SetStrings(items); });
  Time("list box VarText 20000 items", repeats, [&] {
    TData v;
    list.VarText(v, 0);
  });
  // The cost of one message to a component's control against a bare control.
  HWND bare =
      CreateWindowA("LISTBOX", "", WS_CHILD, 0, 0, 10, 10, form.Window->Handle(), nullptr, nullptr, nullptr);
  for (HWND w : {list.Window->Handle(), bare}) {
    Time(w == bare ? "10000 LB_GETCOUNT, bare list box" : "10000 LB_GETCOUNT, component's list box", repeats,
         [&] {
           for (int i = 0; i < 10000; ++i) SendMessageA(w, LB_GETCOUNT, 0, 0);
         });
  }
  DestroyWindow(bare);
  return 0;
}
