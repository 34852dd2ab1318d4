#pragma once
// How the program tells a failure that ends it before its window opens: on standard error
// always, where a terminal or a log reads it, and in a box of the desktop when there is a
// display, since a program started from a launcher has no terminal to show it.
#include <string>

namespace wnd {

// Writes "title: text" to standard error, then shows the text in an error box when SDL's video
// starts on a real display (never with the dummy or offscreen driver, so tests are not held).
void reportFailure(const std::string& title, const std::string& text);

} // namespace wnd
