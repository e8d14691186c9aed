/*
 * Relays a child's event to the container's same-numbered output, or drops it.
 */
#include "core/nuEditMulti.h"

#include "core/nuMultiElement.h"

void TNUEditMulti::ActOut(TData& value, uint16_t index) {
  if (!Container || index >= Container->OnOut.size()) return;
  FireEvent(Container->OnOut[index], value);
}
