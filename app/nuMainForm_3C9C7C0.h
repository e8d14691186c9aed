// TClassMainForm_3C9C7C0: the scheme of the main window "RMChart v1.0": a
// chart on the right and a column of controls on the left that change it.
#pragma once

#include "core/Share.h"

class TNUMainForm;

class TClassMainForm_3C9C7C0 : public TObj {
 public:
  // Builds and links every component (dispatch is still off).
  TClassMainForm_3C9C7C0();
  // Destroys the components in reverse creation order.
  ~TClassMainForm_3C9C7C0() override;

  TNUMainForm* Form = nullptr;

 private:
  // Every component in creation order; destroyed from the back.
  std::vector<TObj*> components_;
  template <class T>
  T* Add(T* component) {
    components_.push_back(component);
    return component;
  }
};
