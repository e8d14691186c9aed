/*
 * Steps one shared generator and scales each result to an integer.
 */
#include "core/nuRandom.h"

uint32_t RandSeed = 0x12345678;

double NextRandom() {
  RandSeed = RandSeed * 0x08088405u + 1u;  // modulo 2^32 by unsigned arithmetic
  return RandSeed / 4294967296.0;
}

void TNURandom::ActRandom(TData& value, uint16_t) {
  const double r = NextRandom();
  // Min 1 and Max 6 stretch the draw from 0.5 towards 6.5.
  Value = r * (Max - Min + 1.0) + Min - 0.5;
  ForwardInt(value, OnRandom, RoundHalfEven(Value));
}

void TNURandom::VarRandom(TData& value, uint16_t) { IntData(value, RoundHalfEven(Value)); }
