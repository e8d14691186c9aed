// A handler that frees its own component (a button that closes and frees its
// form, a key that does): the window layer and the components notice that the
// object died while the handler ran and touch nothing of it afterwards. This
// exe fills freed memory with 0xDD (tests/support/ScribbleOnFree.cpp), so any
// later read of a freed object crashes the case.
#include "controls/nuButton.h"
#include "controls/nuCheckBox.h"
#include "controls/nuEdit.h"
#include "tests/support/WinComponentTest.h"

namespace {

// How the event that frees everything is brought about.
enum class TRoad {
  KeyDown,        // the control's OnKeyDown
  EnterKeyDown,   // OnKeyDown of Enter, with a default button on the form
  FormKeyDown,    // the form's OnKeyDown, which sees the key first
  KeyUp,          // OnKeyUp
  Char,           // OnChar
  MouseDown,      // OnMouseDown
  DblClick,       // OnDblClick
  SetFocus,       // OnSetFocus
  ButtonClick,    // a button's OnClick (BM_CLICK: press, release, notification)
  DefaultButton,  // Enter in another control clicks the form's default button
  CheckBoxCheck,  // a check box's OnCheck, before its OnClick
  EditEnter,      // an edit's OnEnter, with ClearAfterEnter
  EditChange,     // an edit's OnChange while typing
};

struct TCase {
  const char* Name;
  TRoad Road;
};

class FreedInHandler : public ComponentTest, public ::testing::WithParamInterface<TCase> {
 protected:
  // Frees the whole scheme: every component, the form last.
  struct TFreer : TObj {
    FreedInHandler* Test = nullptr;
    int Calls = 0;
    void ActFree(TData&, uint16_t) {
      ++Calls;
      Test->Destroy();
    }
  };
  TFreer freer;
};

TEST_P(FreedInHandler, NothingOfTheFreedObjectIsTouchedAfterTheHandler) {
  const TCase& c = GetParam();
  freer.Test = this;
  TNUMainForm* form = AddForm();
  form->Init();
  HWND target = nullptr;  // where the input goes
  TEventLink* event = nullptr;
  auto freeOn = [&](TEventLink& e) {
    MakeLink<&TFreer::ActFree>(0, e, &freer);
    event = &e;
  };
  switch (c.Road) {
    case TRoad::KeyDown:
    case TRoad::EnterKeyDown:
    case TRoad::FormKeyDown:
    case TRoad::KeyUp:
    case TRoad::Char:
    case TRoad::MouseDown:
    case TRoad::DblClick:
    case TRoad::SetFocus: {
      TTestCtl* ctl = AddCtl(form, 5, 5, 100, 20, "EDIT");
      ctl->Init();
      if (c.Road == TRoad::EnterKeyDown) {
        auto* b = Add<TNUButton>(form->Window.get());
        b->Default = 1;
        b->Top = 40;
        b->Init();
      }
      target = ctl->Window->Handle();
      switch (c.Road) {
        case TRoad::KeyDown:
        case TRoad::EnterKeyDown:
          freeOn(ctl->OnKeyDown);
          break;
        case TRoad::FormKeyDown:
          freeOn(form->OnKeyDown);
          break;
        case TRoad::KeyUp:
          freeOn(ctl->OnKeyUp);
          break;
        case TRoad::Char:
          freeOn(ctl->OnChar);
          break;
        case TRoad::MouseDown:
          freeOn(ctl->OnMouseDown);
          break;
        case TRoad::DblClick:
          freeOn(ctl->OnDblClick);
          break;
        default:
          freeOn(ctl->OnSetFocus);
          break;
      }
      break;
    }
    case TRoad::ButtonClick:
    case TRoad::DefaultButton: {
      TTestCtl* ctl = AddCtl(form, 5, 5, 100, 20, "STATIC", WS_VISIBLE);
      ctl->Init();
      auto* b = Add<TNUButton>(form->Window.get());
      b->Default = c.Road == TRoad::DefaultButton;
      b->Top = 40;
      b->Init();
      freeOn(b->OnClick);
      target = c.Road == TRoad::ButtonClick ? b->Window->Handle() : ctl->Window->Handle();
      break;
    }
    case TRoad::CheckBoxCheck: {
      auto* b = Add<TNUCheckBox>(form->Window.get());
      b->Init();
      freeOn(b->OnCheck);
      target = b->Window->Handle();
      break;
    }
    case TRoad::EditEnter:
    case TRoad::EditChange: {
      auto* e = Add<TNUEdit>(form->Window.get());
      e->Width = 100;
      e->Height = 20;
      e->Text = "abc";
      e->ClearAfterEnter = 1;
      e->Init();
      freeOn(c.Road == TRoad::EditEnter ? e->OnEnter : e->OnChange);
      target = e->Window->Handle();
      break;
    }
  }
  ASSERT_NE(event, nullptr);
  ASSERT_NE(target, nullptr);
  HWND formWnd = form->Window->Handle();
  RunStartHandlers();  // they hold the form: run them while it lives
  LiveDispatch live;
  switch (c.Road) {
    case TRoad::KeyDown:
    case TRoad::FormKeyDown:
      SendMessageA(target, WM_KEYDOWN, 'A', 1);
      break;
    case TRoad::EnterKeyDown:
    case TRoad::DefaultButton:
    case TRoad::EditEnter:
      SendMessageA(target, WM_KEYDOWN, VK_RETURN, 1);
      break;
    case TRoad::KeyUp:
      SendMessageA(target, WM_KEYUP, 'A', LPARAM(0xC0000001u));
      break;
    case TRoad::Char:
    case TRoad::EditChange:
      SendMessageA(target, WM_CHAR, 'x', 1);
      break;
    case TRoad::MouseDown:
      SendMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(3, 3));
      break;
    case TRoad::DblClick:
      SendMessageA(target, WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(3, 3));
      break;
    case TRoad::SetFocus:
      SetFocus(target);
      break;
    case TRoad::ButtonClick:
    case TRoad::CheckBoxCheck:
      SendMessageA(target, BM_CLICK, 0, 0);
      break;
  }
  testwin::PumpMessages();
  EXPECT_EQ(freer.Calls, 1);
  EXPECT_TRUE(Parts.empty());
  EXPECT_FALSE(IsWindow(target));
  EXPECT_FALSE(IsWindow(formWnd));
}

const TCase kCases[] = {
    {"KeyDown", TRoad::KeyDown},
    {"EnterKeyDown", TRoad::EnterKeyDown},
    {"FormKeyDown", TRoad::FormKeyDown},
    {"KeyUp", TRoad::KeyUp},
    {"Char", TRoad::Char},
    {"MouseDown", TRoad::MouseDown},
    {"DblClick", TRoad::DblClick},
    {"SetFocus", TRoad::SetFocus},
    {"ButtonClick", TRoad::ButtonClick},
    {"DefaultButton", TRoad::DefaultButton},
    {"CheckBoxCheck", TRoad::CheckBoxCheck},
    {"EditEnter", TRoad::EditEnter},
    {"EditChange", TRoad::EditChange},
};
INSTANTIATE_TEST_SUITE_P(Roads, FreedInHandler, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<TCase>& i) { return std::string(i.param.Name); });

}  // namespace
