#pragma once
// What the real-window tests ask of the X server (the display of $DISPLAY).
#include <cstdint>
#include <vector>

struct X11WindowInfo {
    unsigned long window;
    int x, y;           // the client area's origin on the screen
    int width, height;  // the client area
};

// The mapped window with that title; false while there is none.
bool findX11Window(const char* title, X11WindowInfo& info);
// What a window manager sends when the user closes the window.
bool sendX11DeleteWindow(unsigned long window);
// A press and release of the Return key, as the X server sends them to the focused window.
bool sendX11Return(unsigned long window);
// The pointer moved to (x, y) of the client area, then a left press and release there.
bool sendX11LeftClick(unsigned long window, int x, int y);
// The client-area pixels of a rectangle of the window as ARGB words, opaque, row by row; false
// when the server cannot give them.
bool grabX11Region(unsigned long window, int x, int y, int width, int height, std::vector<uint32_t>& argb);
