// A small component that records what reaches its points, for link tests.
#pragma once

#include <string>
#include <vector>

#include "core/Share.h"

struct Recorder : TObj {
  std::vector<std::string> Seen;  // "name:value" in arrival order
  std::string Name = "r";
  TEventLink Out;   // fired directly by ActFireThenForward
  TEventLink Next;  // forwarded to
  TData Answer;     // what VarAnswer writes

  void ActRecord(TData& v, uint16_t index) {
    Seen.push_back(Name + ":" + DataToStr(v).str() + (index ? "@" + IntToStr(index) : ""));
  }
  void ActReplace(TData& v, uint16_t) {
    Seen.push_back(Name + ":" + DataToStr(v).str());
    StrData(v, "replaced");
  }
  void ActForwardInt(TData& v, uint16_t) {
    Seen.push_back(Name + ":" + DataToStr(v).str());
    ForwardInt(v, Next, DataToInt(v) + 1);
  }
  void ActFireThenForward(TData& v, uint16_t) {
    Seen.push_back(Name + ":" + DataToStr(v).str());
    FireStr(Out, "nested");
    ForwardStr(v, Next, "forwarded");
  }
  void VarAnswer(TData& v, uint16_t) { v = Answer; }
};

// Turns dispatch on for the lifetime of a test.
struct LiveDispatch {
  LiveDispatch() { EnableDispatch(); }
  ~LiveDispatch() { DisableDispatch(); }
};
