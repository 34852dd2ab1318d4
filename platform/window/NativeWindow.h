#pragma once
// One top-level SDL window whose events reach its procedure as window messages. Messages the
// system sends synchronously (create, size, move, activate, destroy) are delivered inside the
// call that causes them; the rest come through WindowSystem::drainMessages.
#include "platform/window/WindowMessage.h"
#include "platform/window/WindowRect.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Window;
union SDL_Event;

namespace wnd {

class WindowSystem;

struct WindowCreateParams {
    std::string title;
    WindowRect outer{0, 0, 1024, 700};  // outer position and size, frame included
    bool resizable = true;
};

class NativeWindow {
public:
    // Returns true when it handled the message, false for the layer's default handling (a Close
    // destroys the window, a SetCursor shows the arrow). It may call any method of the window,
    // destroy() included, but must not delete the window object.
    using Procedure = std::function<bool(NativeWindow&, const WindowMessage&)>;

    // Creates and shows the window: Create, Size, Move and Activate reach the procedure before
    // this returns. Nothing, with SDL's reason in error, when the window cannot be made.
    static std::unique_ptr<NativeWindow> create(WindowSystem& system, const WindowCreateParams& params,
                                                Procedure procedure, std::string* error = nullptr);
    // Destroys a live window first, so Destroy reaches the procedure: what it uses must outlive
    // the window object.
    ~NativeWindow();
    NativeWindow(const NativeWindow&) = delete;
    NativeWindow& operator=(const NativeWindow&) = delete;

    // Delivers Destroy, then closes the native window. Later events for it are dropped.
    void destroy();
    bool isAlive() const { return window_ != nullptr; }
    WindowSystem& system() const { return system_; }

    // Outer rectangle on the screen, frame included.
    WindowRect windowRect() const;
    // (0, 0, client width, client height); empty while minimised.
    WindowRect clientRect() const;
    // The outer rectangle the window has when it is neither minimised, maximised nor full
    // screen: what a saved placement must hold, whatever mode the window is in now.
    WindowRect normalRect() const { return normal_; }
    // The outer rectangle of a client rectangle, frame included.
    WindowRect adjustWindowRect(const WindowRect& client) const;
    // Moves and sizes the outer rectangle; Size and Move arrive before it returns when the
    // client size or position changed.
    void setWindowPos(const WindowRect& outer);
    // Full screen covers the display; leaving it restores the windowed rectangle. Size arrives
    // before it returns.
    void setFullScreen(bool fullScreen);
    bool isFullScreen() const { return fullScreen_; }
    bool isActive() const { return active_; }
    bool isMinimized() const { return minimized_; }

    // Pointer capture: while set, the window keeps getting pointer messages outside its area.
    void setCapture();
    void releaseCapture();
    bool hasCapture() const { return captured_; }
    // Asks for one MouseLeave when the pointer next leaves the client area.
    void trackMouseLeave() { trackingLeave_ = true; }

    // The window's icon from 32-bit pixels, 0xAARRGGBB, rows top to bottom; false when the size
    // or the pixel count is wrong or SDL refuses it.
    bool setIcon(int32_t width, int32_t height, const std::vector<uint32_t>& pixels);

    SDL_Window* sdlWindow() const { return window_; }
    uint32_t sdlWindowId() const { return windowId_; }

    // Delivers one message to the procedure, then the default handling when it is not handled.
    void send(const WindowMessage& message);

private:
    friend class WindowSystem;
    NativeWindow(WindowSystem& system, Procedure procedure);
    void handleEvent(const SDL_Event& event);
    void handleWindowEvent(const SDL_Event& event);
    void handleKey(const SDL_Event& event, bool down);
    void handleButton(const SDL_Event& event, bool down);
    void sendSize(SizeKind kind, int32_t width, int32_t height);
    void syncGeometry();
    void setActive(bool active);
    void sendPointer(MessageId id, int32_t x, int32_t y);
    void updateNormalRect();

    WindowSystem& system_;
    Procedure procedure_;
    SDL_Window* window_ = nullptr;
    uint32_t windowId_ = 0;
    WindowRect normal_;
    bool sizeSent_ = false;
    SizeKind lastKind_ = SizeKind::Restored;
    int32_t lastWidth_ = 0;
    int32_t lastHeight_ = 0;
    int32_t lastScreenX_ = 0;
    int32_t lastScreenY_ = 0;
    bool moveSent_ = false;
    bool active_ = false;
    bool minimized_ = false;
    bool maximized_ = false;
    bool fullScreen_ = false;
    bool captured_ = false;
    bool destroying_ = false;
    bool trackingLeave_ = false;
    int32_t pointerX_ = 0;
    int32_t pointerY_ = 0;
    bool collectingDrop_ = false;
    std::vector<std::string> dropFiles_;
};

} // namespace wnd
