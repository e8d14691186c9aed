// TNUMultiElement: the container of a child scheme in its parent scheme. To
// the parent it has numbered points: ActIn[i] leads into the child, OnOut[j]
// comes out of it, VarOut[k] reads a value inside it.
#pragma once

#include "core/Share.h"

class TNUEditMulti;
class TNUMultiElement;

// Builds the child scheme and answers its boundary object. The parent control
// is the parent scheme's form window object (opaque here: the core knows no
// windows).
using TMultiFactory = TNUEditMulti* (*)(TNUMultiElement* container, void* parentControl, TObj* parentScheme);

class TNUMultiElement : public TObj {
 public:
  explicit TNUMultiElement(void* parentControl) : ParentControl(parentControl) {}
  ~TNUMultiElement() override;

  TNUEditMulti* Child = nullptr;
  TMultiFactory Factory = nullptr;
  void* ParentControl = nullptr;
  uint8_t Mode = 0;  // 0: build the child as soon as the factory is set
  std::vector<TEventLink> OnOut;
  std::vector<TEventLink> DataIn;
  TObj* ParentScheme = nullptr;

  void SetFactory(TMultiFactory factory);
  void EnsureChild();

  void ActIn(TData& value, uint16_t index);
  void VarOut(TData& value, uint16_t index);
};
