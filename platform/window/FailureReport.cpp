#include "platform/window/FailureReport.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstring>

namespace wnd {

namespace {

// The drivers that draw nowhere: a box there would wait for a click that no one can give.
bool showsOnADisplay(const char* driver) {
    return driver != nullptr && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "offscreen") != 0;
}

} // namespace

void reportFailure(const std::string& title, const std::string& text) {
    std::fprintf(stderr, "%s: %s\n", title.c_str(), text.c_str());
    std::fflush(stderr);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    if (showsOnADisplay(SDL_GetCurrentVideoDriver()))
        SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

} // namespace wnd
