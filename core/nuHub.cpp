#include "core/nuHub.h"

void TNUHub::SetCount(uint16_t n) {
  if (n > 255) n = 255;
  OnOut.resize(n);
  Count = static_cast<uint8_t>(n);
}

void TNUHub::ActIn(TData& value, uint16_t) {
  // Each output's whole chain (forwards included) ends before the next one.
  // Indexing (not iterators): a target may reach this hub again.
  for (size_t i = 0; i < Count && i < OnOut.size(); ++i) FireCopy(OnOut[i], value);
}
