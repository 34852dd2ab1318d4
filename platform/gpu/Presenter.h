#pragma once
// Where a device shows its back buffer: the window it was created for.
#include <cstdint>
#include <memory>

struct SDL_Window;

namespace gpu {

class Surface;

struct ClientSize {
    uint32_t width = 0, height = 0;
};

class Presenter {
public:
    virtual ~Presenter() = default;
    // The drawable size of the window; a device made with a zero back-buffer size takes it.
    virtual ClientSize clientSize() const = 0;
    // Shows the back buffer, scaled to the window. Returns false when it could not. Called while
    // the device draws nothing into the back buffer; a presenter may then move the back buffer's
    // pixels into the window's own memory, so that later frames are drawn there (see SurfaceLoan).
    virtual bool present(Surface& backBuffer, bool waitForVerticalBlank) = 0;
    // The window is about to go: the presenter gives back everything of it that it holds (the
    // back buffer's pixels among them) and shows nothing after. Called while the device draws
    // nothing; a presenter that holds nothing of the window needs nothing here.
    virtual void releaseWindow() {}
};

// The presenter for a window: SDL's, through the window's renderer or its surface (stderr says
// which and why); without a window, or when neither can be had, the picture is kept in memory at
// the given client size, and stderr says why.
std::unique_ptr<Presenter> createPresenter(SDL_Window* window, uint32_t clientWidth, uint32_t clientHeight);

} // namespace gpu
