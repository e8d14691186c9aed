#include "core/nuMultiElement.h"

#include "core/Scheme.h"
#include "core/nuEditMulti.h"

TNUMultiElement::~TNUMultiElement() {
  if (Child) delete Child->Scheme;  // the child scheme destroys its boundary object
  Child = nullptr;
}

void TNUMultiElement::SetFactory(TMultiFactory factory) {
  Factory = factory;
  if (Mode == 0) EnsureChild();
}

void TNUMultiElement::EnsureChild() {
  if (Child || !Factory) return;
  // Start handlers queued while the child is built wait for the application's
  // start, unless it has started already: then they run right after.
  const bool wasStarted = Started;
  Started = false;
  Child = Factory(this, ParentControl, ParentScheme);
  if (wasStarted) RunStartHandlers();
}

void TNUMultiElement::ActIn(TData& value, uint16_t index) {
  EnsureChild();
  // An index without a point is dropped rather than read past the array.
  if (!Child || index >= Child->OnIn.size()) return;
  FireEvent(Child->OnIn[index], value);
}

void TNUMultiElement::VarOut(TData& value, uint16_t index) {
  EnsureChild();
  if (!Child || index >= Child->DataOut.size()) {
    value.Kind = Unlinked;
    return;
  }
  PullDataMarked(value, Child->DataOut[index]);
}
