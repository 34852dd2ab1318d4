#pragma once
// Shows the back buffer in an SDL2 window: through the window's accelerated renderer (a streaming
// texture) where a graphics processor draws, or through the window's own surface where that
// renderer would only be a second software rasteriser.
#include "platform/gpu/Presenter.h"
#include "platform/gpu/Surface.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;

namespace gpu {

class SdlPresenter final : public Presenter {
public:
    enum class Path : uint8_t { Renderer, WindowSurface };
    // The environment variable that forces a path: "renderer" or "surface".
    static constexpr const char* kPathVariable = "QOR_PRESENTER";

    // The window stays owned by the caller and must outlive the presenter, or releaseWindow
    // must be called before it goes. The path is the one
    // forced by the environment, otherwise the one the machine suits (see choosePath).
    explicit SdlPresenter(SDL_Window* window);
    SdlPresenter(SDL_Window* window, Path path);
    ~SdlPresenter() override;
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    bool valid() const { return valid_; }
    Path path() const { return path_; }
    // The path taken and why, in a line for the log.
    const std::string& choice() const { return choice_; }
    ClientSize clientSize() const override;
    // A picture unchanged since it was shown (the same back buffer at the same version), on a
    // window of the same size, is shown again only a few times a second (in case the window lost
    // it): a still screen costs no copies. Through the window surface, a back buffer of the
    // window surface's size, rows and bytes moves into the window surface's memory, so that the
    // device draws the next frames there and they are shown without a copy.
    bool present(Surface& backBuffer, bool waitForVerticalBlank) override;
    // The back buffer's pixels move out of the window surface and SDL's objects of the window go
    // before SDL destroys the window and its surface's memory with it; later presents fail.
    void releaseWindow() override;
    uint64_t pictures() const { return pictures_; }  // pictures handed to SDL

    // What a value of the environment variable forces; nothing for an unset or unknown value.
    static std::optional<Path> forcedPath(const char* value);
    // Whether a renderer with SDL's renderer flags, whose OpenGL renderer string is glRenderer
    // (empty when it is not OpenGL), draws on the processor: Mesa's llvmpipe, softpipe and swrast.
    static bool drawsInSoftware(uint32_t rendererFlags, std::string_view glRenderer);

private:
    // Sets the path up (falling back to the renderer when the window has no surface) and says why.
    void open(Path path, std::string why);
    void openRenderer();
    std::string rendererName() const;
    // Whether the picture is the one last handed to SDL, onto the same target, recently enough;
    // otherwise it is taken as handed over.
    bool unchanged(const Surface& backBuffer, const void* target);
    bool presentThroughRenderer(const Surface& backBuffer);
    bool presentThroughSurface(Surface& backBuffer);

    SDL_Window* window_;
    Path path_ = Path::Renderer;
    bool valid_ = false;
    std::string choice_;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    uint32_t texWidth_ = 0, texHeight_ = 0;
    // The back buffer's pixels seen as an SDL surface of the window surface's layout.
    SDL_Surface* source_ = nullptr;
    // What was last handed to SDL: the back buffer, its version, and the window's picture.
    const Surface* shownBuffer_ = nullptr;
    uint64_t shownVersion_ = 0;
    ClientSize shownSize_;
    const void* shownTarget_ = nullptr;
    uint64_t shownAt_ = 0;  // SDL ticks in milliseconds
    uint64_t pictures_ = 0;
    // The window surface's memory while it holds the back buffer's pixels. Declared last, so that
    // it ends (the pixels moving back into the back buffer) before anything else goes.
    SurfaceLoan windowMemory_;
};

} // namespace gpu
