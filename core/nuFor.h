// TNUFor: counts from a start to an end value and fires an event per step.
#pragma once

#include "core/Share.h"

class TNUFor : public TObj {
 public:
  int32_t Start = 0;
  int32_t End = 0;
  int32_t Step = 0;
  bool IncludeEnd = false;
  bool UseInputData = false;
  bool BreakEvent = false;
  int32_t Position = 0;
  bool Stopped = false;
  TEventLink DataStart, DataEnd;
  TEventLink OnEvent, OnStop, OnBreak;

  void ActFor(TData& value, uint16_t index);
  void VarPosition(TData& value, uint16_t index);
};
