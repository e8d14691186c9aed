#include "core/nuFor.h"

void TNUFor::ActFor(TData& a, uint16_t) {
  if (!UseInputData) NullData(a);
  Stopped = false;
  // The start is read first: an arriving list feeds the start, then the end.
  Position = ReadInt(a, DataStart, Start);
  int64_t last = ReadInt(a, DataEnd, End);
  // 64-bit steps: bounds near the 32-bit limits end the loop instead of wrapping.
  if (Step > 0) {
    if (!IncludeEnd) --last;
    while (Position <= last) {
      FireInt(OnEvent, Position);
      if (Stopped) break;
      const int64_t next = int64_t(Position) + Step;
      if (next > INT32_MAX) break;
      Position = int32_t(next);
    }
  } else if (Step < 0) {
    if (!IncludeEnd) ++last;
    while (Position >= last) {
      FireInt(OnEvent, Position);
      if (Stopped) break;
      const int64_t next = int64_t(Position) + Step;
      if (next < INT32_MIN) break;
      Position = int32_t(next);
    }
  }
  if (Stopped && BreakEvent)
    ForwardNull(a, OnBreak);
  else
    ForwardInt(a, OnStop, Position);
}

void TNUFor::VarPosition(TData& value, uint16_t) { IntData(value, Position); }
