#include "core/nuDoData.h"

void TNUDoData::ActDo(TData& value, uint16_t) {
  // The arriving value never serves as a fallback.
  NullData(value);
  const TData r = ReadData(value, DataValue, &Value);
  ForwardData(value, OnData, r);
}
