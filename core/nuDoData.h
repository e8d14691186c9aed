// TNUDoData: turns an event into one that carries a value read at that
// moment from DataValue, or the stored Value.
#pragma once

#include "core/Share.h"

class TNUDoData : public TObj {
 public:
  TData Value;
  TEventLink DataValue;
  TEventLink OnData;

  void ActDo(TData& value, uint16_t index);
};
