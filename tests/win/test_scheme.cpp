// A small scheme built in the phases of a real one: a main form with a few
// controls and a child form, started, driven through its loop, and closed.
#include "tests/support/WinComponentTest.h"

namespace {

struct TSmallScheme : TObj {
  TNUMainForm* Form;
  TTestCtl* Edit;
  TTestCtl* Show;
  TNUMainForm* Child;
  TTestCtl* ChildEdit;
  Recorder Log;
  std::vector<TNUWin*> Order;

  TSmallScheme() {
    MainScheme = this;
    // Components, each completely before the next.
    Form = new TNUMainForm(nullptr);
    Form->Width = 320;
    Form->Height = 240;
    Form->Color = winlib::clBtnFace;
    Form->Font = MakeFontRec("MS Sans Serif", 8, 0, 0, 1);
    Form->Placement = {&TNUMainForm::CenterOnScreen, Form};
    Form->SetCaption("Small scheme");
    Form->SetBorderStyle(2);
    Form->Init();
    Order.push_back(Form);
    Edit = Control(Form, "EDIT", 10, 10, 1);
    Edit->AnchorRight = true;
    Edit->Init();
    Show = Control(Form, "BUTTON", 10, 40, 2);
    Show->Init();
    Child = new TNUMainForm(Form->Window.get());
    Child->Width = 200;
    Child->Height = 150;
    Child->Visible = false;
    Child->Placement = {&TNUMainForm::CenterOnScreen, Child};
    Child->SetBorderStyle(3);
    Child->Init();
    Order.push_back(Child);
    ChildEdit = Control(Child, "EDIT", 10, 10, 0);
    ChildEdit->Init();
    // Links.
    MakeLink<&TNUMainForm::ActShow>(0, Show->OnClick, Child);
    Log.Name = "child-shown";
    MakeLink<&Recorder::ActRecord>(0, Child->OnShow, &Log);
    // Finishing.
    for (TNUWin* w : Order) w->RegisterHint(nullptr);
    Form->Window->EnableTabNavigation();
    Child->Window->EnableTabNavigation();
  }
  TTestCtl* Control(TNUMainForm* parent, const char* cls, int x, int y, int tab) {
    auto* c = new TTestCtl(parent->Window.get(), cls);
    c->Left = x;
    c->Top = y;
    c->Width = 120;
    c->Height = 22;
    c->AnchorLeft = c->AnchorTop = true;
    c->TabOrder = tab;
    c->Font = MakeFontRec("MS Sans Serif", 8, 0, 0, 1);
    Order.push_back(c);
    return c;
  }
  ~TSmallScheme() override {
    for (auto it = Order.rbegin(); it != Order.rend(); ++it) delete *it;
    MainScheme = nullptr;
  }
};

TEST(SmallScheme, StartsRunsShowsAndHidesAChildAndClosesCleanly) {
  DisableDispatch();
  auto* scheme = new TSmallScheme;
  EXPECT_TRUE(scheme->Log.Seen.empty());  // nothing reached anyone while building
  scheme->Form->Run();
  EXPECT_TRUE(Started);
  EXPECT_TRUE(scheme->Form->Window->Visible());
  EXPECT_FALSE(scheme->Child->Window->Visible());
  HWND form = scheme->Form->Window->Handle();
  HWND child = scheme->Child->Window->Handle();
  HWND button = scheme->Show->Window->Handle();
  // What a user does, queued for the loop: open the child, close it with
  // its close box, open it again, then close the main window.
  PostMessageA(button, BM_CLICK, 0, 0);
  PostMessageA(child, WM_CLOSE, 0, 0);
  PostMessageA(button, BM_CLICK, 0, 0);
  PostMessageA(form, WM_CLOSE, 0, 0);
  winlib::MessageLoop();
  EXPECT_EQ(scheme->Log.Seen, (std::vector<std::string>{"child-shown:", "child-shown:"}));
  EXPECT_FALSE(DispatchEnabled());
  EXPECT_FALSE(IsWindow(form));
  EXPECT_FALSE(IsWindow(child));
  for (TNUWin* w : scheme->Order) EXPECT_TRUE(w->WindowGone);
  delete scheme;
  EXPECT_EQ(winlib::LiveWindowObjects(), 0);
}

}  // namespace
