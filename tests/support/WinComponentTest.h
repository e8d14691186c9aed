// For tests of windowed components against real windows: a minimal
// concrete component of any window class (TTestCtl) and a fixture that owns
// components like a scheme, destroyed in reverse creation order, with the
// start handlers run and the application window freed at the end. Header
// only: the test links nu_win.
#pragma once

#include <gtest/gtest.h>

#include "core/Scheme.h"
#include "tests/core/Recorder.h"
#include "tests/support/WinTestSupport.h"
#include "win/nuMainForm.h"

// A control of any window class; its reflected click fires OnClick.
struct TTestCtl : TNUWin {
  const char* ClassName;
  DWORD Style, ExStyle;
  TEventLink OnClick;
  TTestCtl(winlib::TWinObj* parent, const char* cls = "EDIT", DWORD style = WS_VISIBLE | WS_TABSTOP,
           DWORD exStyle = 0)
      : TNUWin(parent), ClassName(cls), Style(style), ExStyle(exStyle) {}
  void Init() override {
    Window = winlib::TWinObj::NewControl(ParentWindow, ClassName, "", Style, ExStyle);
    Window->OnClick = winlib::Bind<&TTestCtl::Clicked>(this);
    TNUWin::Init();
  }
  void Clicked(winlib::TWinObj*) { FireNull(OnClick); }
};

struct ComponentTest : ::testing::Test {
  std::vector<std::unique_ptr<TObj>> Parts;

  template <class T, class... A>
  T* Add(A&&... args) {
    Parts.push_back(std::make_unique<T>(std::forward<A>(args)...));
    return static_cast<T*>(Parts.back().get());
  }
  // A form of the given size, initialised, centred like the schemes do.
  TNUMainForm* AddForm(winlib::TWinObj* parent = nullptr, int w = 400, int h = 300) {
    TNUMainForm* f = Add<TNUMainForm>(parent);
    f->Width = w;
    f->Height = h;
    f->Color = winlib::clBtnFace;
    f->Placement = {&TNUMainForm::CenterOnScreen, f};
    return f;
  }
  TTestCtl* AddCtl(TNUMainForm* form, int left, int top, int w, int h, const char* cls = "EDIT",
                   DWORD style = WS_VISIBLE | WS_TABSTOP, DWORD exStyle = 0) {
    TTestCtl* c = Add<TTestCtl>(form->Window.get(), cls, style, exStyle);
    c->Left = left;
    c->Top = top;
    c->Width = w;
    c->Height = h;
    c->AnchorLeft = c->AnchorTop = true;
    return c;
  }
  void SetUp() override {
    DisableDispatch();
    ASSERT_EQ(winlib::LiveWindowObjects(), 0);
  }
  void TearDown() override {
    // Start handlers hold the forms: run what is queued before they go.
    DisableDispatch();
    RunStartHandlers();
    Destroy();
    winlib::FreeAppWindow();
    EXPECT_EQ(winlib::LiveWindowObjects(), 0);
  }
  void Destroy() {
    while (!Parts.empty()) Parts.pop_back();
  }
};
