// TNUHub: sends one arriving event to several outputs in index order, each
// with its own copy of the value.
#pragma once

#include "core/Share.h"

class TNUHub : public TObj {
 public:
  uint8_t Count = 0;
  std::vector<TEventLink> OnOut;

  // n above 255 is cut to 255: Count is 8-bit.
  void SetCount(uint16_t n);
  void ActIn(TData& value, uint16_t index);
};
