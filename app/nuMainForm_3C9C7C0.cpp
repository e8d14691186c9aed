#include "app/nuMainForm_3C9C7C0.h"

#include "app/SchemeCommon.h"
#include "core/Scheme.h"
#include "win/nuMainForm.h"

TClassMainForm_3C9C7C0::TClassMainForm_3C9C7C0() {
  MainScheme = this;

  // ---- Components and their properties ----
  Form = Add(new TNUMainForm(nullptr));
  Form->Left = 0;
  Form->Top = 0;
  Form->Width = 690;
  Form->Height = 559;
  Form->EdgeMode = 1;
  Form->AnchorLeft = Form->AnchorTop = true;
  Form->Font = SchemeFont();
  Form->Color = clBtnFace;
  Form->SetCaption("RMChart v1.0");
  Form->SetBorderStyle(2);
  Form->SetIcon(ProgramIcon());
  Form->ParentKeysFirst = true;
  Form->Placement = {&TNUMainForm::CenterOnScreen, Form};
  Form->Init();

  // ---- Finishing ----
  Form->RegisterHint(nullptr);
  Form->Window->EnableTabNavigation();
}

TClassMainForm_3C9C7C0::~TClassMainForm_3C9C7C0() {
  for (auto it = components_.rbegin(); it != components_.rend(); ++it) delete *it;
}
