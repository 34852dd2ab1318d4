/*
 * Tries an SdlPresenter on the window first and falls back to a HeadlessPresenter when there is no
 * window or the SDL one is not valid. The client size is used only by the fallback.
 */
#include "platform/gpu/Presenter.h"

#include "platform/gpu/HeadlessPresenter.h"
#include "platform/gpu/SdlPresenter.h"

#include <SDL.h>

#include <cstdio>

namespace gpu {

std::unique_ptr<Presenter> createPresenter(SDL_Window* window, uint32_t clientWidth, uint32_t clientHeight) {
    if (window != nullptr) {
        auto shown = std::make_unique<SdlPresenter>(window);
        if (shown->valid()) {
            std::fprintf(stderr, "%s\n", shown->choice().c_str());
            return shown;
        }
        // SDL_GetError is read while the failed presenter still exists, before its destructor can
        // run.
        std::fprintf(stderr, "The picture is kept in memory: the window has no renderer (%s).\n", SDL_GetError());
    } else {
        std::fprintf(stderr, "The picture is kept in memory: there is no window to show it in.\n");
    }
    return std::make_unique<HeadlessPresenter>(clientWidth, clientHeight);
}

} // namespace gpu
