#pragma once
// The window layer's session with the display: SDL's video, the message pump that turns SDL's
// events into window messages, the key-state table, the system cursors and the work area.
// Everything here runs on the main thread.
#include "platform/window/KeyStateTable.h"
#include "platform/window/WindowRect.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

struct SDL_Cursor;
union SDL_Event;

namespace wnd {

class NativeWindow;

class WindowSystem {
public:
    // Starts SDL's video (the dummy or offscreen driver when SDL_VIDEODRIVER names one); nothing,
    // with SDL's reason in error, when it cannot start.
    static std::unique_ptr<WindowSystem> create(std::string* error = nullptr);
    ~WindowSystem();
    WindowSystem(const WindowSystem&) = delete;
    WindowSystem& operator=(const WindowSystem&) = delete;

    KeyStateTable& keys() { return keys_; }
    const KeyStateTable& keys() const { return keys_; }
    // Top bit (0x8000) set while the key or mouse button is down.
    uint16_t asyncKeyState(uint32_t virtualKey) const { return keys_.asyncKeyState(virtualKey); }

    // Processes every waiting event, delivering its messages to its window. Returns true, with
    // the posted exit code, as soon as a quit has been posted (events behind it stay queued);
    // false once the queue is empty. A quit is reported once.
    bool drainMessages(int& exitCode);
    void postQuitMessage(int exitCode) { quit_ = exitCode; }
    // Waits, leaving the processor free, until an event is queued (true) or the time-out has
    // passed (false), to the millisecond. Before SDL's video has started it only sleeps.
    static bool waitForEvent(uint32_t timeoutMs);
    // Sees, during drainMessages, the events that no window takes (audio devices, renderer
    // resets, clipboard and the like), for the layers that care about them.
    using EventObserver = std::function<void(const SDL_Event&)>;
    void setOtherEventObserver(EventObserver observer) { otherEvents_ = std::move(observer); }

    // The usable part of the window's display (the whole display when the driver knows no
    // usable part), in screen pixels.
    WindowRect workArea() const;

    // Shows system cursor index: 0 arrow, 1 I-beam, 2 size west-east, 3 size north-east/
    // south-west, 4 size north-south, 5 size north-west/south-east, 6 hand, 7 "no"; an index of
    // 8 or more changes nothing.
    void setSystemCursor(uint32_t index);
    uint32_t currentCursor() const { return currentCursor_; }
    // The system's display counter: the cursor is shown while it is 0 or more. Returns the count.
    int showCursor(bool show);

private:
    friend class NativeWindow;
    WindowSystem() = default;
    void attach(NativeWindow* window);
    void detach(NativeWindow* window);
    NativeWindow* windowFor(uint32_t windowId) const;
    void dispatch(SDL_Event& event);

    KeyStateTable keys_;
    std::vector<NativeWindow*> windows_;  // not owned; each detaches when destroyed
    std::array<SDL_Cursor*, 8> cursors_{};
    uint32_t currentCursor_ = 0;
    int cursorCount_ = 0;
    std::optional<int> quit_;
    EventObserver otherEvents_;
};

} // namespace wnd
