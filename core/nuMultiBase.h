// TClassMultiBase: the base of every child scheme class.
#pragma once

#include "core/Share.h"

class TNUEditMulti;
class TNUMultiElement;

class TClassMultiBase : public TObj {
 public:
  // Stores nothing: the derived scheme keeps what it needs of the arguments.
  TClassMultiBase(TNUMultiElement*, TObj*, void*) {}

  TObj* Form = nullptr;              // set as the last step of the child's construction
  TNUEditMulti* Boundary = nullptr;  // set when the boundary is wired
};
