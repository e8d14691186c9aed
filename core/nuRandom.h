// TNURandom: draws a pseudo-random integer between Min and Max on request.
// One process-wide generator: every run of the program draws the same sequence.
#pragma once

#include "core/Share.h"

class TNURandom : public TObj {
 public:
  double Min = 0.0;
  double Max = 0.0;
  double Value = 0.0;  // the last draw before rounding
  TEventLink OnRandom;

  void ActRandom(TData& value, uint16_t index);
  void VarRandom(TData& value, uint16_t index);
};

// The process-wide seed (0x12345678 at start) and one step of the generator:
// a number in [0, 1).
extern uint32_t RandSeed;
double NextRandom();
