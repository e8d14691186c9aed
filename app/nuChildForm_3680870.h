// TClassChildForm_3680870: the data entry window "Add data": a memo filled
// with one row per year from 1950 to 2025 ("%1г;%2"), a "Random" button that
// refills it and a "Set data" button that sends the rows to the chart.
#pragma once

#include "app/SchemeCommon.h"
#include "core/nuMultiBase.h"

class TNUMainForm;
class TNUMemo;
class TNURandom;
class TNUButton;
class TNUFormatStr;
class TNUFor;
class TNUHub;

class TClassChildForm_3680870 : public TClassMultiBase {
 public:
  TClassChildForm_3680870(TNUMultiElement* container, TObj* parentScheme, void* parentControl);
  ~TClassChildForm_3680870() override = default;

  TObj* ParentScheme = nullptr;
  TNUMainForm* FormWindow = nullptr;
  TNUEditMulti* BoundaryObject = nullptr;
  TNUMemo* Memo = nullptr;
  TNURandom* RandomGen = nullptr;
  TNUButton* RandomButton = nullptr;
  TNUFormatStr* Format = nullptr;
  TNUFor* YearLoop = nullptr;
  TNUHub* FillHub = nullptr;
  TNUButton* SendButton = nullptr;
  TNUHub* SendHub = nullptr;
  TNUHub* OpenHub = nullptr;

 private:
  TSchemeComponents components_;
};

// The factory the main scheme gives the data entry container.
TNUEditMulti* NewChildForm_3680870(TNUMultiElement* container, void* parentControl, TObj* parentScheme);
