// Shared by the list-control tests: a real form to put controls on, a
// recording component for their outputs, and the user's input as the
// native controls receive it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Share.h"
#include "win/nuMainForm.h"

// Records what reaches its action: one entry per arrival, the values of the
// arrived list joined by ",", each as i:<int>, s:<text> or e (Empty).
struct ListProbe : TObj {
  std::vector<std::string> Seen;
  std::function<void()> WhenCalled;  // runs at each arrival, before recording
  TData Answer;                      // what VarAnswer gives
  void ActRecord(TData& v, uint16_t);
  void VarAnswer(TData& v, uint16_t) { v = Answer; }
  TEventLink Link() { return MakeLink<&ListProbe::ActRecord>(0, this); }
};
std::string DescribeList(const TData& v);

// A shown form (TNUMainForm) for one test; dispatch goes live with Live(),
// after the controls were built with it off, as a scheme builds them.
class ListFormTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // A control of class T at (10, 10) on the form, configured, then Init.
  template <class T>
  std::unique_ptr<T> Make(const std::function<void(T&)>& configure = nullptr, int w = 200, int h = 150) {
    auto c = std::make_unique<T>(Form->Window.get());
    c->Left = 10;
    c->Top = 10;
    c->Width = w;
    c->Height = h;
    if (configure) configure(*c);
    c->Init();
    return c;
  }
  // Dispatch on, the form shown, the queue run until idle.
  void Live();

  std::unique_ptr<TNUMainForm> Form;
};

// Dispatches the thread's pending messages until none is left.
void RunUntilIdle();
// The user's input as the controls receive it.
void SendKey(HWND w, UINT vk);                // WM_KEYDOWN + WM_KEYUP
void TypeText(HWND w, const std::string& s);  // key down, WM_CHAR, key up per character
void ClickAt(HWND w, int x, int y);           // left button down and up
void Wheel(HWND w, int delta);                // WM_MOUSEWHEEL at the window's centre
// Items of a native list control as one vector (LISTBOX or COMBOBOX).
std::vector<std::string> NativeItems(HWND w);
