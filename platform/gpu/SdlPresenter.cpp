#include "platform/gpu/SdlPresenter.h"

#include "platform/gpu/Surface.h"

#include <SDL.h>

#include <cstring>

namespace gpu {

SdlPresenter::SdlPresenter(SDL_Window* window) : window_(window) {
    if (!window_) return;
    // The picture is made by our device; SDL only copies and scales it.
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
}

SdlPresenter::~SdlPresenter() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

ClientSize SdlPresenter::clientSize() const {
    if (!window_) return {};
    int w = 0, h = 0;
    if (renderer_ && SDL_GetRendererOutputSize(renderer_, &w, &h) == 0 && w > 0 && h > 0)
        return {uint32_t(w), uint32_t(h)};
    SDL_GetWindowSize(window_, &w, &h);
    return {uint32_t(w > 0 ? w : 0), uint32_t(h > 0 ? h : 0)};
}

bool SdlPresenter::present(const Surface& backBuffer, bool) {
    if (!renderer_) return false;
    Format f = backBuffer.format();
    if (f != Format::A8R8G8B8 && f != Format::X8R8G8B8) return false;
    if (!texture_ || texWidth_ != backBuffer.width() || texHeight_ != backBuffer.height()) {
        if (texture_) SDL_DestroyTexture(texture_);
        // ARGB8888 words on a little-endian machine are the bytes blue, green, red, alpha.
        texture_ = SDL_CreateTexture(renderer_, f == Format::A8R8G8B8 ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888,
                                     SDL_TEXTUREACCESS_STREAMING, int(backBuffer.width()), int(backBuffer.height()));
        texWidth_ = backBuffer.width();
        texHeight_ = backBuffer.height();
        if (!texture_) return false;
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
    }
    // Comparing the picture costs far less than uploading and drawing it.
    constexpr uint64_t kRefreshMs = 250;
    const size_t bytes = size_t(backBuffer.pitch()) * backBuffer.height();
    const ClientSize size = clientSize();
    const uint64_t now = SDL_GetTicks64();
    if (shown_.size() == bytes && size.width == shownSize_.width && size.height == shownSize_.height &&
        now - shownAt_ < kRefreshMs && std::memcmp(shown_.data(), backBuffer.data(), bytes) == 0)
        return true;
    shown_.assign(backBuffer.data(), backBuffer.data() + bytes);
    shownSize_ = size;
    shownAt_ = now;
    ++pictures_;
    if (SDL_UpdateTexture(texture_, nullptr, backBuffer.data(), int(backBuffer.pitch())) != 0) return false;
    SDL_RenderClear(renderer_);
    SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
    SDL_RenderPresent(renderer_);
    return true;
}

} // namespace gpu
