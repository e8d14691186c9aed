// TClassChildForm_3680B30: the grid settings window "Grid seting": grid
// style, grid colour, gradient, axis text colour and line style, read by
// the chart column through five data points when "Set style" is clicked.
#pragma once

#include "app/SchemeCommon.h"
#include "core/nuMultiBase.h"

class TNUMainForm;
class TNUComboBox;
class TNUButton;
class TNULabel;
class TnuColorBox;
class TNUCheckBox;

class TClassChildForm_3680B30 : public TClassMultiBase {
 public:
  TClassChildForm_3680B30(TNUMultiElement* container, TObj* parentScheme, void* parentControl);
  ~TClassChildForm_3680B30() override = default;

  TObj* ParentScheme = nullptr;
  TNUMainForm* FormWindow = nullptr;
  TNUEditMulti* BoundaryObject = nullptr;
  TNUComboBox* GridStyleCombo = nullptr;
  TNUButton* SetStyleButton = nullptr;
  TNULabel* GridStyleLabel = nullptr;
  TNULabel* GridColorLabel = nullptr;
  TnuColorBox* GridColorBox = nullptr;
  TNUCheckBox* GradientCheck = nullptr;
  TNULabel* TextColorLabel = nullptr;
  TnuColorBox* TextColorBox = nullptr;
  TNUComboBox* LineStyleCombo = nullptr;
  TNULabel* LineStyleLabel = nullptr;

 private:
  TSchemeComponents components_;
};

// The factory the main scheme gives the grid settings container.
TNUEditMulti* NewChildForm_3680B30(TNUMultiElement* container, void* parentControl, TObj* parentScheme);
