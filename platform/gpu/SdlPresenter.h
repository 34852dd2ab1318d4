#pragma once
// Shows the back buffer in an SDL2 window through a streaming texture.
#include "platform/gpu/Presenter.h"

#include <cstdint>
#include <vector>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace gpu {

class SdlPresenter final : public Presenter {
public:
    // The window stays owned by the caller and must outlive the presenter.
    explicit SdlPresenter(SDL_Window* window);
    ~SdlPresenter() override;
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    bool valid() const { return renderer_ != nullptr; }
    ClientSize clientSize() const override;
    // A picture the same as the one shown, on a window of the same size, is shown again only a
    // few times a second (in case the window lost it): a still screen costs no uploads.
    bool present(const Surface& backBuffer, bool waitForVerticalBlank) override;
    uint64_t pictures() const { return pictures_; }  // pictures handed to SDL

private:
    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    uint32_t texWidth_ = 0, texHeight_ = 0;
    std::vector<uint8_t> shown_;  // the bytes of the picture last handed to SDL
    ClientSize shownSize_;
    uint64_t shownAt_ = 0;        // SDL ticks in milliseconds
    uint64_t pictures_ = 0;
};

} // namespace gpu
