/*
 * Builds the data entry window as a set of components and then wires their events and data points
 * together. A request from the container reaches OpenHub, which feeds both the window's show and
 * FillHub. FillHub clears the memo and starts YearLoop; each loop event has RandomGen draw a
 * number, and Format joins it with the year into a row for the memo. SendHub closes the window and
 * sends the event out through the boundary, whose data output reads the memo's text.
 */
#include "app/nuChildForm_3680870.h"

#include "controls/nuButton.h"
#include "controls/nuMemo.h"
#include "core/nuEditMulti.h"
#include "core/nuFor.h"
#include "core/nuFormatStr.h"
#include "core/nuHub.h"
#include "core/nuRandom.h"
#include "win/nuMainForm.h"

TClassChildForm_3680870::TClassChildForm_3680870(TNUMultiElement* container, TObj* parentScheme,
                                                 void* parentControl)
    : TClassMultiBase(container, parentScheme, parentControl), ParentScheme(parentScheme) {
  auto& c = components_;
  // ---- Components ----
  FormWindow = c.Add(new TNUMainForm(static_cast<winlib::TWinObj*>(parentControl)));
  SetChildForm(FormWindow, 286, 300, "Add data");
  winlib::TWinObj* parent = FormWindow->Window.get();

  BoundaryObject = c.Add(new TNUEditMulti);
  // The links below use element 0 of both lists, so they must be sized first.
  BoundaryObject->OnIn.resize(1);
  BoundaryObject->DataOut.resize(1);

  Memo = c.Add(new TNUMemo(parent));
  SetWindowProps(Memo, 15, 10, 240, 220, 0);
  Memo->Color = clWindow;
  Memo->AddAtTop = 0;
  Memo->Text = "";
  Memo->ScrollBars = 2;
  Memo->Editable = 1;
  Memo->Init();

  RandomGen = c.Add(new TNURandom);
  // Both limits lie inside the 0 to 100 axis that the main scheme gives its column.
  RandomGen->Min = 15.0;
  RandomGen->Max = 100.0;

  RandomButton = c.Add(new TNUButton(parent));
  SetWindowProps(RandomButton, 15, 235, 85, 20, 1);
  SetButton(RandomButton, "Random");
  IntData(RandomButton->Data, 0);
  RandomButton->Init();

  Format = c.Add(new TNUFormatStr);
  // Two arguments for the mask's %1 and %2: the year 1950 and the value 42 make the row
  // "1950г;42".
  Format->SetCount(2);
  Format->Mask = "%1г;%2";

  YearLoop = c.Add(new TNUFor);
  YearLoop->Start = 1950;
  YearLoop->End = 2025;
  YearLoop->Step = 1;
  // With the end year included a fill writes 2025 - 1950 + 1 = 76 rows.
  YearLoop->IncludeEnd = true;
  YearLoop->UseInputData = false;
  YearLoop->BreakEvent = false;

  FillHub = c.Add(new TNUHub);
  FillHub->SetCount(2);

  SendButton = c.Add(new TNUButton(parent));
  SetWindowProps(SendButton, 165, 235, 90, 20, 1);
  SetButton(SendButton, "Set data");
  SendButton->Init();

  SendHub = c.Add(new TNUHub);
  SendHub->SetCount(2);
  OpenHub = c.Add(new TNUHub);
  OpenHub->SetCount(2);

  // ---- The boundary ----
  BoundaryObject->Container = container;
  BoundaryObject->Scheme = this;
  Boundary = BoundaryObject;

  // ---- Links ----
  MakeLink<&TNUHub::ActIn>(0, BoundaryObject->OnIn[0], OpenHub);
  MakeLink<&TNUMemo::VarText>(0, BoundaryObject->DataOut[0], Memo);
  MakeLink<&TNUFormatStr::ActFormat>(0, RandomGen->OnRandom, Format);
  MakeLink<&TNUHub::ActIn>(0, RandomButton->OnClick, FillHub);
  MakeLink<&TNUMemo::ActAdd>(0, Format->OnFormat, Memo);
  MakeLink<&TNUFor::VarPosition>(0, Format->DataStr[0], YearLoop);
  MakeLink<&TNURandom::VarRandom>(0, Format->DataStr[1], RandomGen);
  MakeLink<&TNURandom::ActRandom>(0, YearLoop->OnEvent, RandomGen);
  // The clear has to come before the loop runs, or it would wipe the new rows.
  MakeLink<&TNUMemo::ActClear>(1, FillHub->OnOut[0], Memo);
  MakeLink<&TNUFor::ActFor>(0, FillHub->OnOut[1], YearLoop);
  MakeLink<&TNUHub::ActIn>(0, SendButton->OnClick, SendHub);
  MakeLink<&TNUMainForm::ActClose>(3, SendHub->OnOut[0], FormWindow);
  MakeLink<&TNUEditMulti::ActOut>(0, SendHub->OnOut[1], BoundaryObject);
  MakeLink<&TNUMainForm::ActShow>(4, OpenHub->OnOut[0], FormWindow);
  // Opening shares FillHub with the Random button, so it also replaces the memo's text, rows typed
  // by hand included.
  MakeLink<&TNUHub::ActIn>(0, OpenHub->OnOut[1], FillHub);

  // ---- Finishing ----
  for (TNUWin* w : std::initializer_list<TNUWin*>{FormWindow, Memo, RandomButton, SendButton})
    w->RegisterHint(nullptr);
  FormWindow->Window->EnableTabNavigation();
  Form = FormWindow;
}

// Returns the boundary and not the scheme; the scheme stays reachable through the boundary's
// Scheme pointer.
TNUEditMulti* NewChildForm_3680870(TNUMultiElement* container, void* parentControl, TObj* parentScheme) {
  return (new TClassChildForm_3680870(container, parentScheme, parentControl))->Boundary;
}
