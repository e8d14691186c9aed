// TNUEditMulti: the boundary object inside a child scheme that stands for
// its container: the child fires out through ActOut, the container's
// requests arrive through OnIn and DataOut.
#pragma once

#include "core/Share.h"

class TNUMultiElement;

class TNUEditMulti : public TObj {
 public:
  TNUMultiElement* Container = nullptr;
  TObj* Scheme = nullptr;  // the child scheme; the container destroys it through this
  std::vector<TEventLink> OnIn;
  std::vector<TEventLink> DataOut;

  void ActOut(TData& value, uint16_t index);
};
