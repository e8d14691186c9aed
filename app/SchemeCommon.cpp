/*
 * Presets that a scheme constructor applies between creating a control and calling its Init.
 * SetChildForm is the exception: it ends with Init itself, so it takes a window all the way to its
 * initialised state.
 */
#include "app/SchemeCommon.h"

#include "controls/nuButton.h"
#include "controls/nuComboBox.h"
#include "controls/nuLabel.h"
#include "win/nuMainForm.h"

void SetButton(TNUButton* b, const char* caption) {
  b->Caption = caption;
  b->Default = 0;
  b->ShowIcon = 0;
  b->IconIndex = -1;
  b->SplitButton = 0;
  b->SetSharedIcon(ProgramIcon());
}

void SetLabel(TNULabel* l, const char* caption, bool autoSize) {
  l->Color = clBtnFace;
  l->SetAlignment(0);
  l->HoverColor = 0;
  l->HoverUnderline = 0;
  l->Caption = caption;
  l->SetAutoSize(autoSize);
}

void SetDropDownList(TNUComboBox* c, const char* strings, const char* text) {
  c->Color = clWindow;
  c->Strings = strings;
  c->Text = text;
  c->Editable = 0;
  c->Sort = 0;
  c->AddAtTop = 0;
  c->SelectionAsText = 0;
}

void SetChildForm(TNUMainForm* form, int32_t width, int32_t height, const char* caption) {
  SetWindowProps(form, 35, 105, width, height, 1);
  form->Color = clBtnFace;
  // SetWindowProps has just made the form visible; this must follow it and precede Init, or the
  // window would not start hidden.
  form->Visible = false;
  form->SetCaption(caption);
  form->SetBorderStyle(3);
  form->SetSharedIcon(ProgramIcon());
  form->ParentKeysFirst = true;
  form->Placement = {&TNUMainForm::CenterOnScreen, form};
  form->Init();
}
