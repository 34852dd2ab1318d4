// Kept apart from the tests: Xlib's macros (None, True, Bool ...) clash with GoogleTest's names.
#include "tests/support/x11/X11Display.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_syswm.h>

// Sends what a window manager sends when the user closes the window; false without a display.
bool sendX11DeleteWindow(SDL_Window* sdlWindow) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(sdlWindow, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    return sendX11DeleteWindow(static_cast<unsigned long>(info.info.x11.window));
}
