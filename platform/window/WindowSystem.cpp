/*
 * Runs the session with SDL's video and routes its events to windows. drainMessages polls the
 * queue and dispatch finds the target window by its id, handing event types it does not route to
 * the observer. The window list is shared by routing, the work area and shutdown, and its first
 * entry serves as the main window. A posted quit is state that the pump checks between events.
 */
#include "platform/window/WindowSystem.h"

#include "platform/window/NativeWindow.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace wnd {

std::unique_ptr<WindowSystem> WindowSystem::create(std::string* error) {
    // The close button and the desktop's quit request both become a close request that the
    // game answers itself; nothing may end the program behind its back.
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    // Terminate signals are the program's own (platform/os): SDL would turn them into a quit
    // event, which asks the close question, and a program nobody answers could never end.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    // Keeps a full-screen window on the display when it loses focus, instead of minimising it.
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    // The click that gives a window focus also arrives as a button press.
    SDL_SetHint(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) {
            *error = SDL_GetError();
        }
        return nullptr;
    }
    // The constructor is private, which rules out std::make_unique here.
    return std::unique_ptr<WindowSystem>(new WindowSystem());
}

WindowSystem::~WindowSystem() {
    // Walks a copy, because a destroyed window detaches itself and would change windows_ during
    // the loop. Windows and cursors go first, while SDL's video is still running.
    for (NativeWindow* window : std::vector<NativeWindow*>(windows_)) {
        window->destroy();
    }
    for (SDL_Cursor*& cursor : cursors_) {
        if (cursor) {
            SDL_FreeCursor(cursor);
            cursor = nullptr;
        }
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void WindowSystem::attach(NativeWindow* window) {
    windows_.push_back(window);
}

// Keeps the order of the remaining windows, so when the first one goes the next oldest becomes the
// main window.
void WindowSystem::detach(NativeWindow* window) {
    windows_.erase(std::remove(windows_.begin(), windows_.end(), window), windows_.end());
}

NativeWindow* WindowSystem::windowFor(uint32_t windowId) const {
    // Events without a window (the desktop's quit request, events pushed by tests) belong to the
    // main window, the first one made.
    if (windowId == 0) {
        return windows_.empty() ? nullptr : windows_.front();
    }
    for (NativeWindow* window : windows_) {
        if (window->sdlWindowId() == windowId) {
            return window;
        }
    }
    // An event may still be queued for a window that has gone; dispatch then delivers it to
    // nobody.
    return nullptr;
}

void WindowSystem::dispatch(SDL_Event& event) {
    uint32_t windowId = 0;
    switch (event.type) {
    case SDL_WINDOWEVENT: windowId = event.window.windowID; break;
    case SDL_KEYDOWN: case SDL_KEYUP: windowId = event.key.windowID; break;
    case SDL_TEXTINPUT: windowId = event.text.windowID; break;
    case SDL_MOUSEMOTION: windowId = event.motion.windowID; break;
    case SDL_MOUSEBUTTONDOWN: case SDL_MOUSEBUTTONUP: windowId = event.button.windowID; break;
    case SDL_MOUSEWHEEL: windowId = event.wheel.windowID; break;
    case SDL_DROPBEGIN: case SDL_DROPFILE: case SDL_DROPTEXT: case SDL_DROPCOMPLETE:
        windowId = event.drop.windowID;
        break;
    // A quit request carries no window id, so it keeps 0 and goes to the main window.
    case SDL_QUIT: break;
    default:
        if (otherEvents_) {
            otherEvents_(event);
        }
        return;
    }
    NativeWindow* window = windowFor(windowId);
    if (window) {
        window->handleEvent(event);
    }
    // SDL leaves the dropped string to the receiver of the event. It is freed after the handler
    // has read it, and also when no window was found, so a handler that keeps the path needs its
    // own copy.
    if ((event.type == SDL_DROPFILE || event.type == SDL_DROPTEXT) && event.drop.file) {
        SDL_free(event.drop.file);
        event.drop.file = nullptr;
    }
}

bool WindowSystem::drainMessages(int& exitCode) {
    SDL_Event event;
    for (;;) {
        // Checked before each poll, so a quit posted while an event is handled stops the pump
        // before the next one. exitCode is written only when the result is true.
        if (quit_) {
            exitCode = *quit_;
            quit_.reset();
            return true;
        }
        if (!SDL_PollEvent(&event)) {
            return false;
        }
        dispatch(event);
    }
}

// The time-out is capped because SDL takes a signed int: 0xFFFFFFFF would otherwise turn into -1,
// which SDL treats as waiting without end.
bool WindowSystem::waitForEvent(uint32_t timeoutMs) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        SDL_Delay(timeoutMs);
        return false;
    }
    // A null event leaves the event queued for drainMessages.
    return SDL_WaitEventTimeout(nullptr, static_cast<int>(std::min<uint32_t>(timeoutMs, INT32_MAX))) == 1;
}

WindowRect WindowSystem::workArea() const {
    int display = 0;
    if (!windows_.empty() && windows_.front()->sdlWindow()) {
        // SDL reports a failed lookup as a negative index; display 0 is used then, as it is when
        // there is no window.
        display = std::max(0, SDL_GetWindowDisplayIndex(windows_.front()->sdlWindow()));
    }
    SDL_Rect area{};
    if (SDL_GetDisplayUsableBounds(display, &area) != 0 || area.w <= 0 || area.h <= 0) {
        if (SDL_GetDisplayBounds(display, &area) != 0) {
            area = SDL_Rect{};
        }
    }
    // Turns position and size into edges: x = -1920 with w = 1920 gives left -1920 and right 0. If
    // both queries failed, the rectangle is empty.
    return WindowRect{area.x, area.y, area.x + area.w, area.y + area.h};
}

void WindowSystem::setSystemCursor(uint32_t index) {
    static constexpr SDL_SystemCursor kShapes[8] = {
        SDL_SYSTEM_CURSOR_ARROW,    SDL_SYSTEM_CURSOR_IBEAM,  SDL_SYSTEM_CURSOR_SIZEWE,
        SDL_SYSTEM_CURSOR_SIZENESW, SDL_SYSTEM_CURSOR_SIZENS, SDL_SYSTEM_CURSOR_SIZENWSE,
        SDL_SYSTEM_CURSOR_HAND,     SDL_SYSTEM_CURSOR_NO,
    };
    if (index >= cursors_.size()) {
        return;
    }
    currentCursor_ = index;
    // Each shape is created on first use and kept until shutdown. If SDL cannot create it, the
    // cursor on screen stays as it was and the next call tries again.
    if (!cursors_[index]) {
        cursors_[index] = SDL_CreateSystemCursor(kShapes[index]);
    }
    if (cursors_[index]) {
        SDL_SetCursor(cursors_[index]);
    }
}

int WindowSystem::showCursor(bool show) {
    // Calls must balance: two hides take the count from 0 to -2, and it needs two shows before the
    // cursor is visible again.
    cursorCount_ += show ? 1 : -1;
    SDL_ShowCursor(cursorCount_ >= 0 ? SDL_ENABLE : SDL_DISABLE);
    return cursorCount_;
}

} // namespace wnd
