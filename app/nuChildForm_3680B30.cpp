/*
 * Builds a settings window whose controls just hold values until the button is clicked. The click
 * leaves through the boundary, and the column in the main scheme then reads each value through the
 * boundary's data outputs, which are linked straight to the controls. The container's request
 * enters at OnIn[0] and shows the window. The two schemes share no names for the values, only the
 * index of each output.
 */
#include "app/nuChildForm_3680B30.h"

#include "controls/nuButton.h"
#include "controls/nuCheckBox.h"
#include "controls/nuColorBox.h"
#include "controls/nuComboBox.h"
#include "controls/nuLabel.h"
#include "core/nuEditMulti.h"
#include "win/nuMainForm.h"

namespace {

// Both colour boxes get the same palette, swatch and item settings and differ in startColor. Call
// it before the box's Init, as with the other presets.
void SetColorBox(TnuColorBox* b, uint32_t startColor) {
  b->Color = clWindow;
  b->Palette = 0;
  b->StartColor = startColor;
  b->ColorFormat = 0;
  b->SelectionAsText = 0;
  b->CustomColors = "";
  b->SwatchSize = 16;
  b->ItemHeight = 20;
}

}  // namespace

TClassChildForm_3680B30::TClassChildForm_3680B30(TNUMultiElement* container, TObj* parentScheme,
                                                 void* parentControl)
    : TClassMultiBase(container, parentScheme, parentControl), ParentScheme(parentScheme) {
  // The order of Add calls is also the order of lifetimes: the form goes in first and is deleted
  // last, after the controls that have its window as parent.
  auto& c = components_;
  // ---- Components (every control visible with a flat edge) ----
  FormWindow = c.Add(new TNUMainForm(static_cast<winlib::TWinObj*>(parentControl)));
  SetChildForm(FormWindow, 229, 174, "Grid seting");
  winlib::TWinObj* parent = FormWindow->Window.get();

  BoundaryObject = c.Add(new TNUEditMulti);
  BoundaryObject->OnIn.resize(1);
  // One output for each setting. A further setting needs a larger size here, a link below and a
  // matching VarOut link in the main scheme.
  BoundaryObject->DataOut.resize(5);

  GridStyleCombo = c.Add(new TNUComboBox(parent));
  SetWindowProps(GridStyleCombo, 10, 25, 90, 21, 1);
  // The data output hands out the position in this list and not the text, so reordering the
  // entries changes what a choice means to the column.
  SetDropDownList(GridStyleCombo, "NONE\r\nDATAAXIS\r\nLABELAXIS\r\nBOTH");
  GridStyleCombo->Init();

  SetStyleButton = c.Add(new TNUButton(parent));
  SetWindowProps(SetStyleButton, 120, 105, 80, 20, 1);
  SetButton(SetStyleButton, "Set style");
  SetStyleButton->Init();

  GridStyleLabel = c.Add(new TNULabel(parent));
  SetWindowProps(GridStyleLabel, 10, 10, 47, 12, 1);
  SetLabel(GridStyleLabel, "Grid style", true);
  GridStyleLabel->Init();

  GridColorLabel = c.Add(new TNULabel(parent));
  SetWindowProps(GridColorLabel, 10, 60, 47, 17, 1);
  SetLabel(GridColorLabel, "GridColor", true);
  GridColorLabel->Init();

  GridColorBox = c.Add(new TnuColorBox(parent));
  SetWindowProps(GridColorBox, 10, 75, 85, 21, 1);
  SetColorBox(GridColorBox, 0x808000);
  GridColorBox->Init();

  GradientCheck = c.Add(new TNUCheckBox(parent));
  SetWindowProps(GradientCheck, 10, 105, 85, 20, 1);
  GradientCheck->Color = clBtnFace;
  GradientCheck->SetChecked(0);  // 0 checks the box
  GradientCheck->SetCaption("Gradient grid");
  GradientCheck->Init();

  TextColorLabel = c.Add(new TNULabel(parent));
  SetWindowProps(TextColorLabel, 120, 10, 49, 17, 1);
  SetLabel(TextColorLabel, "TextColor", true);
  TextColorLabel->Init();

  TextColorBox = c.Add(new TnuColorBox(parent));
  SetWindowProps(TextColorBox, 120, 25, 85, 21, 1);
  SetColorBox(TextColorBox, 0);
  TextColorBox->Init();

  LineStyleCombo = c.Add(new TNUComboBox(parent));
  SetWindowProps(LineStyleCombo, 120, 75, 80, 21, 1);
  static const char kLineStyles[] = "SOLID\r\nDASH\r\nDOT\r\nDASHDOT\r\nNONE";
  SetDropDownList(LineStyleCombo, kLineStyles, kLineStyles);
  LineStyleCombo->Init();

  LineStyleLabel = c.Add(new TNULabel(parent));
  SetWindowProps(LineStyleLabel, 120, 60, 47, 17, 1);
  SetLabel(LineStyleLabel, "LineStyle", true);
  LineStyleLabel->Init();

  // ---- The boundary ----
  BoundaryObject->Container = container;
  BoundaryObject->Scheme = this;
  Boundary = BoundaryObject;

  // ---- Links ----
  MakeLink<&TNUComboBox::VarIndex>(2, BoundaryObject->DataOut[0], GridStyleCombo);
  MakeLink<&TnuColorBox::VarColor>(0, BoundaryObject->DataOut[1], GridColorBox);
  MakeLink<&TNUCheckBox::VarChecked>(0, BoundaryObject->DataOut[2], GradientCheck);
  MakeLink<&TnuColorBox::VarColor>(0, BoundaryObject->DataOut[3], TextColorBox);
  MakeLink<&TNUComboBox::VarIndex>(2, BoundaryObject->DataOut[4], LineStyleCombo);
  MakeLink<&TNUMainForm::ActShow>(4, BoundaryObject->OnIn[0], FormWindow);
  // The click is linked to the boundary alone and not to ActClose, so the window stays open and
  // several settings can be tried in turn.
  MakeLink<&TNUEditMulti::ActOut>(0, SetStyleButton->OnClick, BoundaryObject);

  // ---- Finishing ----
  for (TNUWin* w : std::initializer_list<TNUWin*>{FormWindow, GridStyleCombo, SetStyleButton, GridStyleLabel,
                                                  GridColorLabel, GridColorBox, GradientCheck, TextColorLabel,
                                                  TextColorBox, LineStyleCombo, LineStyleLabel})
    w->RegisterHint(nullptr);
  FormWindow->Window->EnableTabNavigation();
  Form = FormWindow;
}

// Takes the control before the scheme, while the constructor takes the scheme first; the signature
// is the one both child window factories share.
TNUEditMulti* NewChildForm_3680B30(TNUMultiElement* container, void* parentControl, TObj* parentScheme) {
  return (new TClassChildForm_3680B30(container, parentScheme, parentControl))->Boundary;
}
