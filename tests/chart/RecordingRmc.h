// A recording stand-in for rmchart.dll: every RMC_* function appends its name
// and arguments to a log, as one line, and returns RMC_OK. Arrays are logged
// by the entries the call hands over, records field by field, the parent
// window by its class name. RMC_RND returns low, low + 1, ... high, low, ...
// (a counter taken modulo the range), so tests can predict every value.
// RMC_SETTEXTCODEPAGE sets the process's text encoding, not a chart: it is
// kept as state (TextCodePage), not logged.
#pragma once

#include <string>
#include <vector>

namespace rmcrec {

std::vector<std::string>& Log();
// Clears the log, restarts the RMC_RND counter at 0 and the text code page
// at the library's default (RMC_CP_ANSI).
void Reset();
// The code page the last RMC_SETTEXTCODEPAGE call set.
int TextCodePage();
// The value the n-th RMC_RND call (from 0) after Reset returns for low, high.
int RndValue(int n, int low, int high);

}  // namespace rmcrec
