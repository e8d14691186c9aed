// TNUFormatStr: builds a text from a mask with numbered placeholders %1..%n
// (%% is one percent sign) and forwards it.
#pragma once

#include "core/Share.h"

class TNUFormatStr : public TObj {
 public:
  AnsiString Mask;
  int32_t Count = 0;
  std::vector<TEventLink> DataStr;  // element i-1 feeds %i
  TEventLink OnFormat;

  void SetCount(int32_t n);
  void ActFormat(TData& value, uint16_t index);
};
