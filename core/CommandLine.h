// Reading the program's command line the way the program entry needs it.
#pragma once

#include <string>
#include <string_view>

// The first argument of a command line that starts with the program name.
// Arguments are separated by blanks and control characters (codes 1 to 32)
// outside double quotes; "" with nothing between is skipped as a separator;
// an argument that begins and ends with a double quote loses those two quotes.
std::string CommandLineArgument(std::string_view cmdline, int n);
// True when the first argument is exactly "/ih": show the information box only.
bool IsInfoSwitch(std::string_view cmdline);
