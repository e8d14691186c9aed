// Shared by the tests of the edit, button, label, check box and up-down: a
// shown test form with dispatch on, a component that records what reaches
// its points, and the messages a user's keyboard and mouse produce.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "core/Share.h"
#include "win/nuMainForm.h"

namespace simple {

// One arrival at a recorder: the value's kind and contents, and the index.
struct TSeen {
  uint8_t Kind = Empty;
  int32_t Int = 0;
  std::string Str;
  uint16_t Index = 0;
};

// Linked to outputs; each of its points records under its own number.
struct TRecorder : TObj {
  std::vector<TSeen> Seen;
  TData Answer;  // what VarAnswer gives
  void ActRecord(TData& v, uint16_t index) { Seen.push_back({v.Kind, v.IntValue, v.StrValue.str(), index}); }
  // Records, then changes its copy of the value.
  void ActRecordAndSpoil(TData& v, uint16_t index) {
    ActRecord(v, index);
    StrData(v, "spoilt");
  }
  void VarAnswer(TData& v, uint16_t) { v = Answer; }
  // Links out to this recorder's ActRecord with index as the tag.
  void Watch(TEventLink& out, uint16_t index = 0) { MakeLink<&TRecorder::ActRecord>(index, out, this); }
  std::vector<int32_t> Ints() const;
  std::vector<std::string> Strs() const;
};

// A 400 x 300 shown form (a real TNUMainForm) with event dispatch on.
class FormTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  winlib::TWinObj* Parent() { return Form->Window.get(); }
  std::unique_ptr<TNUMainForm> Form;
  TRecorder Rec;
};

// Runs the message loop until nothing is pending.
void Idle();
// A key press as the keyboard makes it: WM_KEYDOWN and WM_KEYUP posted to
// the window (TranslateMessage adds the WM_CHAR), then the loop until idle.
void PressKey(HWND wnd, UINT vk);
// Typed characters: WM_CHAR posted to the window one by one, then idle.
void TypeChars(HWND wnd, const std::string& text);
// A left click at client (x, y): button down and up sent to the window.
void ClickAt(HWND wnd, int x, int y);
// The edit's selection start and end.
std::pair<int, int> Selection(HWND edit);

}  // namespace simple
