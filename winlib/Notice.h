// A message box that does not stop the program: the box runs on a thread of
// its own and the caller goes on at once. For notices the user should read
// but need not answer before the next step (a refused save), where a modal box
// inside a click handler would hold up every caller of that click.
#pragma once

#include <string_view>

namespace winlib {

// Shows text (UTF-8) under caption (UTF-8) in a warning box owned by no
// window, and returns. One box at a time: while one shows, another call shows
// nothing (the user is reading about the same kind of failure).
void ShowNotice(std::string_view caption, std::string_view text);
// Closes a box that is still showing and waits (up to about two seconds) for its
// thread to end; the program calls it once its message loop is over, before it exits.
void CloseNotices();

}  // namespace winlib
