// TClassMainForm_3C9C7C0: the scheme of the main window "RMChart v1.0": a
// chart on the right and a column of controls on the left that change it,
// with the containers of the data entry and grid settings windows.
#pragma once

#include "app/SchemeCommon.h"

class TNUMainForm;
class TNUComboBox;
class TNUListBox;
class TNUButton;
class TNUEdit;
class TNURMChart;
class TNULabel;
class TNUDoData;
class TNURMChartColumn;
class TNUCheckBox;
class TNUUpDown;
class TNUMultiElement;

class TClassMainForm_3C9C7C0 : public TObj {
 public:
  // Builds and links every component (dispatch is still off).
  TClassMainForm_3C9C7C0();
  // Destroys the components in reverse creation order.
  ~TClassMainForm_3C9C7C0() override = default;

  // The components, in creation order.
  TNUMainForm* Form = nullptr;
  TNUComboBox* StyleCombo = nullptr;
  TNUListBox* ColorList = nullptr;
  TNUButton* SkyButton = nullptr;
  TNUEdit* CaptionEdit = nullptr;
  TNURMChart* Chart = nullptr;
  TNUListBox* FileList = nullptr;
  TNUButton* PaperButton = nullptr;
  TNULabel* LoadLabel = nullptr;
  TNULabel* FileNameLabel = nullptr;
  TNUEdit* FileNameEdit = nullptr;
  TNUButton* SaveButton = nullptr;
  TNUDoData* SaveData = nullptr;
  TNURMChartColumn* Column = nullptr;
  TNUButton* SetDataButton = nullptr;
  TNUComboBox* BarStyleCombo = nullptr;
  TNUCheckBox* LucentCheck = nullptr;
  TNUEdit* CountEdit = nullptr;
  TNUUpDown* CountUpDown = nullptr;
  TNUButton* RandomColorsButton = nullptr;
  TNULabel* CountLabel = nullptr;
  TNUMultiElement* DataContainer = nullptr;
  TNUMultiElement* GridContainer = nullptr;
  TNUButton* GridButton = nullptr;

 private:
  void CreateComponents();
  void CreateColumn();
  void MakeLinks();
  void Finish();

  TSchemeComponents components_;
};
