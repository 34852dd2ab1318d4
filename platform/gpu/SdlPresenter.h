#pragma once
// Shows the back buffer in an SDL2 window through a streaming texture.
#include "platform/gpu/Presenter.h"

#include <cstdint>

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
    bool present(const Surface& backBuffer, bool waitForVerticalBlank) override;

private:
    SDL_Window* window_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    uint32_t texWidth_ = 0, texHeight_ = 0;
};

} // namespace gpu
