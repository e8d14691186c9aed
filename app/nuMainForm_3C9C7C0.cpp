/*
 * Builds the demo's main window and wires it so that controls on the left drive the chart on the
 * right. Construction runs in fixed steps: create the components, link their events and values,
 * then hand over the pointers and factories that need finished objects. After that, work happens
 * through the links: a click or an edit calls a handler on the chart or its column, and handlers
 * fetch further values through data links. The raw pointers are shared by the steps, while the
 * component list owns the objects and deletes them from the back.
 */
#include "app/nuMainForm_3C9C7C0.h"

#include "app/nuChildForm_3680870.h"
#include "app/nuChildForm_3680B30.h"
#include "chart/nuRMChart.h"
#include "chart/nuRMChartColumn.h"
#include "controls/nuButton.h"
#include "controls/nuCheckBox.h"
#include "controls/nuComboBox.h"
#include "controls/nuEdit.h"
#include "controls/nuLabel.h"
#include "controls/nuListBox.h"
#include "controls/nuUpDown.h"
#include "core/Platform.h"
#include "core/Scheme.h"
#include "core/nuDoData.h"
#include "core/nuMultiElement.h"
#include "win/nuMainForm.h"

namespace {

// The program's texts are UTF-8 (the source files are, and so are the
// compiler's narrow literals).
constexpr char kAxisText[] = "Производительность\r\nтруда работников предприятия";

// Sets the fields the edits here have in common; only text and value mode differ per edit. It
// leaves bounds and font to SetWindowProps, and each caller runs both before Init.
void SetTextEdit(TNUEdit* e, const char* text, uint8_t mode) {
  e->Color = clWindow;
  e->Text = text;
  e->ValueMode = mode;
  e->Alignment = 0;
  e->Password = 0;
  e->NotifyZeroReset = 0;
  e->ReadOnly = 0;
  e->MaxLength = 0;
  e->ClearAfterEnter = 1;
}

// The list counterpart of SetTextEdit. selectionAsText is the one behaviour that differs between
// the two lists: the colour list passes 0, the file list 1.
void SetList(TNUListBox* l, const AnsiString& strings, uint8_t selectionAsText) {
  l->Color = clWindow;
  l->Strings = strings;
  l->SelectionAsText = selectionAsText;
  l->Sort = 0;
  l->MultiSelect = 0;
  l->AddAtTop = 0;
  l->SelectAdded = 0;
  l->VScrollBar = 1;
}

}  // namespace

// The order matters: MakeLinks and Finish dereference the pointers that CreateComponents fills,
// and MakeLinks indexes the containers' OnOut, which is sized there too. MainScheme is set first,
// so it already points here while components are being built; WinMain assigns the same pointer
// again afterwards. Tab navigation comes last, when every control exists.
TClassMainForm_3C9C7C0::TClassMainForm_3C9C7C0() {
  MainScheme = this;
  CreateComponents();
  MakeLinks();
  Finish();
  Form->Window->EnableTabNavigation();
}

// Each control follows the same pattern: Add takes ownership, SetWindowProps gives the common
// values, the lines after it override some of them, and Init closes the block. An override placed
// above SetWindowProps would be lost, since that call rewrites anchors, font and tab order.
void TClassMainForm_3C9C7C0::CreateComponents() {
  auto& c = components_;
  Form = c.Add(new TNUMainForm(nullptr));
  SetWindowProps(Form, 0, 0, 690, 559, 1);
  Form->Color = clBtnFace;
  Form->SetCaption("RMChart v1.0");
  Form->SetBorderStyle(2);
  Form->SetSharedIcon(ProgramIcon());
  Form->ParentKeysFirst = true;
  Form->Placement = {&TNUMainForm::CenterOnScreen, Form};
  // Must run before the next line, which takes the form's window as the parent of the controls
  // below.
  Form->Init();
  winlib::TWinObj* parent = Form->Window.get();

  StyleCombo = c.Add(new TNUComboBox(parent));
  SetWindowProps(StyleCombo, 10, 10, 110, 21, 1);
  SetDropDownList(StyleCombo, "FLAT\r\nFLATSHADOW\r\n3D\r\n3DLIGHT\r\nIMAGE\r\nIMAGETILED");
  StyleCombo->Init();

  ColorList = c.Add(new TNUListBox(parent));
  SetWindowProps(ColorList, 10, 220, 110, 130, 0);
  SetList(ColorList, LoadResourceText("Str1"), 0);
  ColorList->Init();

  SkyButton = c.Add(new TNUButton(parent));
  SetWindowProps(SkyButton, 10, 35, 110, 20, 1);
  SetButton(SkyButton, "SetImage");
  // Both image buttons are linked to the same chart handler, so this text is what tells their
  // clicks apart: "seasky.jpg" here, "paper.jpg" for the other.
  StrData(SkyButton->Data, "seasky.jpg");
  SkyButton->Init();

  CaptionEdit = c.Add(new TNUEdit(parent));
  SetWindowProps(CaptionEdit, 135, 5, 525, 20, 0);
  CaptionEdit->AnchorRight = true;
  SetTextEdit(CaptionEdit, "Numbra RMChart demo chart", TNUEdit::vmText);
  CaptionEdit->Init();

  Chart = c.Add(new TNURMChart(parent));
  SetWindowProps(Chart, 135, 35, 525, 475, 1);
  // SetWindowProps has just cleared the right and bottom anchors, so they are switched on again
  // here; left and top stay set.
  Chart->AnchorRight = Chart->AnchorBottom = true;
  Chart->TabOrder = 1;
  Chart->Font = MakeFontRec("Tahoma", 14, 0, 0x808000, 204);
  Chart->ScrollBars = 2;
  // The same text as CaptionEdit starts with. The chart's DataCaption is linked to that edit, so
  // change both together to keep the window consistent at start.
  Chart->Caption = "Numbra RMChart demo chart";
  Chart->CtrlStyle = 3;
  Chart->BgColor = 0;
  Chart->FileName = "";
  Chart->BgImage = "paper.jpg";
  // The chart's picture leaves the program: the right-click menu and Ctrl+C.
  Chart->PictureMenu = 1;
  Chart->Init();

  FileList = c.Add(new TNUListBox(parent));
  SetWindowProps(FileList, 10, 90, 110, 60, 0);
  SetList(FileList,
          "Pizza_TelaTanques.rmc\r\nBarras_TelaAlarmes.rmc\r\nDonutAndXY_TelaAlarmes.rmc\r\n"
          "4 regions.rmc\r\nMyChart.rmc",
          1);
  FileList->Init();
  // After a load the library refused, the list shows the file whose chart is
  // still shown again (none for the chart made at start).
  Chart->LoadRefused = [this](const AnsiString& shown) {
    // Stays -1 when no entry matches. If "4 regions.rmc" is still shown, the loop stops changing
    // index at 3, the fourth entry; with duplicate names the last one would win.
    int index = -1;
    for (int i = 0; i < FileList->Window->ItemCount(); ++i)
      if (FileList->Window->ItemText(i) == shown.c_str()) index = i;
    FileList->SelectItem(index);
  };

  PaperButton = c.Add(new TNUButton(parent));
  SetWindowProps(PaperButton, 10, 55, 110, 20, 1);
  SetButton(PaperButton, "SetImage paper");
  StrData(PaperButton->Data, "paper.jpg");
  PaperButton->Init();

  LoadLabel = c.Add(new TNULabel(parent));
  SetWindowProps(LoadLabel, 10, 75, 110, 15, 1);
  SetLabel(LoadLabel, "Load file", false);
  LoadLabel->Init();

  FileNameLabel = c.Add(new TNULabel(parent));
  SetWindowProps(FileNameLabel, 10, 155, 105, 15, 1);
  SetLabel(FileNameLabel, "FileName", false);
  FileNameLabel->Init();

  FileNameEdit = c.Add(new TNUEdit(parent));
  SetWindowProps(FileNameEdit, 10, 170, 105, 20, 0);
  SetTextEdit(FileNameEdit, "MyChart.rmc", TNUEdit::vmText);
  FileNameEdit->Init();

  SaveButton = c.Add(new TNUButton(parent));
  SetWindowProps(SaveButton, 10, 195, 110, 20, 1);
  SetButton(SaveButton, "Save Chart to File");
  SaveButton->Init();

  SaveData = c.Add(new TNUDoData);

  // Called at this point to keep the column's place in the creation order, and so in the reverse
  // order of deletion: it goes before the chart it draws on.
  CreateColumn();

  SetDataButton = c.Add(new TNUButton(parent));
  SetWindowProps(SetDataButton, 10, 355, 110, 20, 1);
  SetButton(SetDataButton, "Set Data");
  IntData(SetDataButton->Data, 1);
  SetDataButton->Init();

  BarStyleCombo = c.Add(new TNUComboBox(parent));
  SetWindowProps(BarStyleCombo, 10, 385, 110, 21, 1);
  SetDropDownList(BarStyleCombo,
                  "BAR_FLAT\r\nBAR_FLAT_GRADIENT1\r\nBAR_FLAT_GRADIENT2\r\nBAR_HOVER\r\nCOLUMN_FLAT\r\n"
                  "BAR_3D\r\nBAR_3D_GRADIENT\r\nCOLUMN_3D\r\nCOLUMN_3D_GRADIENT");
  BarStyleCombo->Init();

  LucentCheck = c.Add(new TNUCheckBox(parent));
  SetWindowProps(LucentCheck, 10, 410, 55, 20, 1);
  LucentCheck->Color = clBtnFace;
  LucentCheck->SetChecked(1);  // 1 leaves the box unchecked
  LucentCheck->SetCaption("Lucent");
  LucentCheck->Init();

  CountEdit = c.Add(new TNUEdit(parent));
  SetWindowProps(CountEdit, 10, 430, 50, 20, 0);
  // The starting count 7 is written three times: here, as the up-down's Position and as the
  // column's Count. Keep them equal, or the controls and the chart disagree at start.
  SetTextEdit(CountEdit, "7", TNUEdit::vmNumber);
  CountEdit->Init();

  CountUpDown = c.Add(new TNUUpDown(parent));
  SetWindowProps(CountUpDown, 60, 430, 20, 20, 1);
  CountUpDown->Color = clBtnFace;
  CountUpDown->Min = 3;
  CountUpDown->Max = 10;
  CountUpDown->Position = 7;
  CountUpDown->Vertical = 1;
  CountUpDown->AccelStep = 1;
  CountUpDown->AccelSeconds = 0;
  CountUpDown->Init();

  RandomColorsButton = c.Add(new TNUButton(parent));
  SetWindowProps(RandomColorsButton, 10, 455, 105, 20, 1);
  SetButton(RandomColorsButton, "Random colors");
  RandomColorsButton->Init();

  CountLabel = c.Add(new TNULabel(parent));
  SetWindowProps(CountLabel, 85, 430, 32, 17, 1);
  SetLabel(CountLabel, "Count", true);
  CountLabel->Init();

  DataContainer = c.Add(new TNUMultiElement(parent));
  DataContainer->Mode = 0;
  DataContainer->ParentScheme = this;
  // One output event. MakeLinks takes OnOut[0], so the resize has to come before it; the grid
  // container below follows the same rule.
  DataContainer->OnOut.resize(1);
  DataContainer->DataIn.resize(0);

  GridContainer = c.Add(new TNUMultiElement(parent));
  GridContainer->Mode = 0;
  GridContainer->ParentScheme = this;
  GridContainer->OnOut.resize(1);
  GridContainer->DataIn.resize(0);

  GridButton = c.Add(new TNUButton(parent));
  SetWindowProps(GridButton, 10, 485, 105, 20, 1);
  GridButton->AnchorTop = false;  // left only
  SetButton(GridButton, "Grid setings");
  IntData(GridButton->Data, 1);
  GridButton->Init();
}

// Only stores starting values; the column has no chart until Finish gives it one. Values with a
// control of their own, such as Lucent and Count, match that control's initial state.
void TClassMainForm_3C9C7C0::CreateColumn() {
  Column = components_.Add(new TNURMChartColumn);
  Column->AutoFill = 1;
  Column->RandomValues = 1;
  Column->RandomColors = 0;
  Column->BarColor = 0x0047DDF8;
  // The data entry window writes its rows as year;value, so this separator must agree with that
  // format.
  Column->Delimiter = ";";
  Column->AxisMin = 0.0;
  Column->AxisMax = 100.0;
  Column->Total = 100;
  Column->Count = 7;
  // With both ends counted, 11 ticks from 0 to 100 leave 10 steps of 10.
  Column->TickCount = 11;
  Column->BarStyle = 6;
  Column->Lucent = 0;
  Column->Horizontal = 1;
  Column->AxisText = kAxisText;
  Column->RegionLeft = 10;
  Column->RegionTop = 35;
  Column->RegionWidth = -5;
  Column->RegionHeight = -5;
  Column->Footer = "Numbra buider software sreate RMChart";
  Column->RegionBorder = 0;
  Column->BiColor = 0;
  Column->GridColor = 17;
  Column->Gradient = 1;
  Column->TextColor = 0;
  Column->LineColor = 0xFFFFFF;
  Column->LineStyle = 3;
}

// Links run in two directions. An On... event pushes to the handler of the target, while a Data...
// link lets its owner pull a value from the target. The number goes with the handler, not the
// sender: both image buttons use 3 for ActSetImage.
void TClassMainForm_3C9C7C0::MakeLinks() {
  MakeLink<&TNURMChart::ActSetStyle>(1, StyleCombo->OnClick, Chart);
  MakeLink<&TNURMChart::ActSetBgColor>(2, ColorList->OnClick, Chart);
  MakeLink<&TNURMChart::ActSetImage>(3, SkyButton->OnClick, Chart);
  MakeLink<&TNURMChart::ActSetCaption>(0, CaptionEdit->OnChange, Chart);
  MakeLink<&TNUEdit::VarValue>(0, Chart->DataCaption, CaptionEdit);
  MakeLink<&TNURMChart::ActLoadFile>(4, FileList->OnClick, Chart);
  MakeLink<&TNURMChart::ActSetImage>(3, PaperButton->OnClick, Chart);
  // Saving takes two hops: the click triggers SaveData, which reads the name from FileNameEdit
  // through DataValue and passes it on by OnData to the chart.
  MakeLink<&TNUDoData::ActDo>(0, SaveButton->OnClick, SaveData);
  MakeLink<&TNURMChart::ActSaveFile>(5, SaveData->OnData, Chart);
  MakeLink<&TNUEdit::VarValue>(0, SaveData->DataValue, FileNameEdit);
  MakeLink<&TNUEdit::VarValue>(0, Column->DataCount, CountEdit);
  MakeLink<&TNURMChartColumn::ActSetBarStyle>(1, BarStyleCombo->OnClick, Column);
  MakeLink<&TNURMChartColumn::ActSetLucent>(2, LucentCheck->OnCheck, Column);
  MakeLink<&TNURMChartColumn::ActSetCount>(3, CountEdit->OnChange, Column);
  // The up-down is not linked to the column. Its position goes into CountEdit, whose OnChange link
  // leads to ActSetCount, so typed and stepped counts share one route.
  MakeLink<&TNUEdit::ActSetText>(0, CountUpDown->OnPosition, CountEdit);
  MakeLink<&TNURMChartColumn::ActRandomColors>(4, RandomColorsButton->OnClick, Column);

  // The data entry window.
  MakeLink<&TNUMultiElement::VarOut>(0, Column->DataText, DataContainer);
  MakeLink<&TNUMultiElement::ActIn>(0, SetDataButton->OnClick, DataContainer);
  MakeLink<&TNURMChartColumn::ActSetData>(0, DataContainer->OnOut[0], Column);

  // The grid settings window.
  MakeLink<&TNUMultiElement::VarOut>(0, Column->DataBiColor, GridContainer);
  // These links differ from their neighbours only in the number and the column field, so the
  // number alone picks the value. The order 0 to 4 has to match the order in which the grid window
  // offers its outputs.
  MakeLink<&TNUMultiElement::VarOut>(1, Column->DataGridColor, GridContainer);
  MakeLink<&TNUMultiElement::VarOut>(2, Column->DataGradient, GridContainer);
  MakeLink<&TNUMultiElement::VarOut>(3, Column->DataTextColor, GridContainer);
  MakeLink<&TNUMultiElement::VarOut>(4, Column->DataLineStyle, GridContainer);
  MakeLink<&TNURMChartColumn::ActSetGrid>(5, GridContainer->OnOut[0], Column);
  MakeLink<&TNUMultiElement::ActIn>(0, GridButton->OnClick, GridContainer);
}

// Goes through the components in creation order. The column and the two containers are handled at
// their own places between the hint calls, which cover the form and its controls.
void TClassMainForm_3C9C7C0::Finish() {
  for (TNUWin* w :
       std::initializer_list<TNUWin*>{Form, StyleCombo, ColorList, SkyButton, CaptionEdit, Chart, FileList,
                                      PaperButton, LoadLabel, FileNameLabel, FileNameEdit, SaveButton})
    w->RegisterHint(nullptr);
  // Needs the chart's Init to have run; from here on the column works on that same chart object.
  Column->Chart = Chart->GetChart();
  for (TNUWin* w : std::initializer_list<TNUWin*>{SetDataButton, BarStyleCombo, LucentCheck, CountEdit,
                                                  CountUpDown, RandomColorsButton, CountLabel})
    w->RegisterHint(nullptr);
  // The containers receive a function instead of a finished window, so both factories must keep
  // the same signature: container, parent control, parent scheme.
  DataContainer->SetFactory(NewChildForm_3680870);
  GridContainer->SetFactory(NewChildForm_3680B30);
  GridButton->RegisterHint(nullptr);
}
