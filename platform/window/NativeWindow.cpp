/*
 * Turns SDL events into window messages and hands them to one procedure, with default actions for
 * some that it leaves unhandled. Key and button events update the shared key table before their
 * message goes out, and geometry changes pass through syncGeometry, which drops repeats. The
 * procedure may destroy the window during any message, so code that goes on after a send generally
 * tests window_ again. Outer rectangles include the frame while SDL works with the client area, so
 * the border sizes are added or taken off between the two.
 */
#include "platform/window/NativeWindow.h"

#include "platform/window/SdlKeyMap.h"
#include "platform/window/VirtualKey.h"
#include "platform/window/WindowSystem.h"

#include <SDL2/SDL.h>

#include <algorithm>

namespace wnd {

namespace {

struct Borders {
    int top = 0, left = 0, bottom = 0, right = 0;
};

// Gives zero borders when there is no window or SDL cannot tell them, so callers can do the same
// arithmetic in either case.
Borders bordersOf(SDL_Window* window) {
    Borders b;
    if (!window || SDL_GetWindowBordersSize(window, &b.top, &b.left, &b.bottom, &b.right) != 0) {
        return Borders{};
    }
    return b;
}

// Code points of UTF-8 text; malformed bytes are skipped.
std::vector<char32_t> decodeUtf8(const char* text) {
    std::vector<char32_t> out;
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    while (*p) {
        unsigned char lead = *p++;
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            continue;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1; cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2; cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3; cp = lead & 0x07;
        } else {
            continue;
        }
        bool ok = true;
        for (int i = 0; i < extra; ++i) {
            // The terminating zero fails this test too, so a sequence cut short cannot read past
            // the end. The failing byte is not consumed and is tried next as a lead byte.
            if ((*p & 0xC0) != 0x80) {
                ok = false;
                break;
            }
            // Each continuation byte adds six bits: C3 A9 starts with 3 and gives 3 * 64 + 41 =
            // 233, which is U+00E9.
            cp = (cp << 6) | (*p++ & 0x3F);
        }
        // Surrogates and values above U+10FFFF are not characters, so they are dropped even when
        // their bytes are well formed.
        if (ok && cp <= 0x10FFFF && !(cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(cp);
        }
    }
    return out;
}

} // namespace

NativeWindow::NativeWindow(WindowSystem& system, Procedure procedure)
    : system_(system), procedure_(std::move(procedure)) {}

// Returns null only when SDL cannot make the window. The window starts hidden, so the procedure
// handles Create before anything is shown.
std::unique_ptr<NativeWindow> NativeWindow::create(WindowSystem& system, const WindowCreateParams& params,
                                                   Procedure procedure, std::string* error) {
    std::unique_ptr<NativeWindow> self(new NativeWindow(system, std::move(procedure)));
    Uint32 flags = SDL_WINDOW_HIDDEN | (params.resizable ? SDL_WINDOW_RESIZABLE : 0);
    self->window_ = SDL_CreateWindow(params.title.c_str(), params.outer.left, params.outer.top,
                                     std::max(1, params.outer.width()), std::max(1, params.outer.height()),
                                     flags);
    if (!self->window_) {
        if (error) {
            *error = SDL_GetError();
        }
        return nullptr;
    }
    self->windowId_ = SDL_GetWindowID(self->window_);
    self->normal_ = params.outer;
    // Attached before the first message; destroy() makes the matching detach call.
    system.attach(self.get());

    WindowMessage create;
    create.id = MessageId::Create;
    self->send(create);
    // The procedure may have destroyed the window while handling Create. The caller then gets an
    // object that is not null but no longer alive, and must check for that.
    if (!self->isAlive()) {
        return self;
    }
    SDL_ShowWindow(self->window_);
    // The frame is known only once the window is shown; the requested rectangle includes it.
    Borders b = bordersOf(self->window_);
    // An outer rectangle of 800 by 600 at 0,0 with borders of 30 on top and 5 on the other sides
    // puts the client area at 5,30 with a size of 790 by 565.
    if (b.top || b.left || b.bottom || b.right) {
        SDL_SetWindowPosition(self->window_, params.outer.left + b.left, params.outer.top + b.top);
        SDL_SetWindowSize(self->window_, std::max(1, params.outer.width() - b.left - b.right),
                          std::max(1, params.outer.height() - b.top - b.bottom));
    }
    self->syncGeometry();
    // Activation is reported without waiting for SDL's focus event; when that event comes,
    // setActive drops it as a repeat.
    self->setActive(true);
    return self;
}

NativeWindow::~NativeWindow() {
    destroy();
}

// Runs once: the flag stops a nested call made by the procedure while it handles Destroy, and the
// null window_ stops later calls, the destructor's among them.
void NativeWindow::destroy() {
    if (!window_ || destroying_) {
        return;
    }
    destroying_ = true;
    WindowMessage message;
    message.id = MessageId::Destroy;
    // The procedure still sees a live window here. Only afterwards is window_ cleared, the object
    // detached and the SDL window destroyed, in that order.
    send(message);
    releaseCapture();
    SDL_Window* window = window_;
    window_ = nullptr;
    system_.detach(this);
    SDL_DestroyWindow(window);
}

// SDL gives the position and size of the client area, so the borders are added outward on each
// side. In full screen there is no frame to add.
WindowRect NativeWindow::windowRect() const {
    if (!window_) {
        return {};
    }
    int x = 0, y = 0, w = 0, h = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    SDL_GetWindowSize(window_, &w, &h);
    Borders b = fullScreen_ ? Borders{} : bordersOf(window_);
    return WindowRect{x - b.left, y - b.top, x + w + b.right, y + h + b.bottom};
}

WindowRect NativeWindow::clientRect() const {
    // A minimized window has an empty client area, whatever size SDL still holds for it.
    if (!window_ || minimized_) {
        return {};
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return WindowRect{0, 0, w, h};
}

// Comes back unchanged when there is no window or its borders cannot be read.
WindowRect NativeWindow::adjustWindowRect(const WindowRect& client) const {
    Borders b = bordersOf(window_);
    return WindowRect{client.left - b.left, client.top - b.top, client.right + b.right, client.bottom + b.bottom};
}

// The reverse of windowRect(): takes an outer rectangle and strips the borders. A rectangle
// smaller than its frame still leaves a client area of one by one.
void NativeWindow::setWindowPos(const WindowRect& outer) {
    if (!window_) {
        return;
    }
    Borders b = fullScreen_ ? Borders{} : bordersOf(window_);
    SDL_SetWindowPosition(window_, outer.left + b.left, outer.top + b.top);
    SDL_SetWindowSize(window_, std::max(1, outer.width() - b.left - b.right),
                      std::max(1, outer.height() - b.top - b.bottom));
    syncGeometry();
}

void NativeWindow::setFullScreen(bool fullScreen) {
    if (!window_ || fullScreen == fullScreen_) {
        return;
    }
    if (fullScreen) {
        // Must come before the switch, because updateNormalRect() stores nothing once fullScreen_
        // is set. This rectangle is what leaving full screen restores.
        updateNormalRect();
    }
    if (SDL_SetWindowFullscreen(window_, fullScreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
        return;
    }
    // Set only after SDL agreed, and before the geometry calls below, which read it to decide
    // whether borders count.
    fullScreen_ = fullScreen;
    if (fullScreen) {
        syncGeometry();
    } else {
        // Not every driver puts the window back where it was; the windowed rectangle is ours.
        setWindowPos(normal_);
    }
}

bool NativeWindow::setIcon(int32_t width, int32_t height, const std::vector<uint32_t>& pixels) {
    // The pixel count must match exactly, since SDL reads width times height values straight from
    // the buffer. The size limit also keeps width * 4 well within range.
    if (!window_ || width <= 0 || height <= 0 || width > 1024 || height > 1024 ||
        pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
        return false;
    }
    // The surface borrows the caller's pixels instead of copying them, so it must not outlive this
    // call. One row is width * 4 bytes.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(pixels.data()), width, height,
                                                              32, width * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
        return false;
    }
    SDL_SetWindowIcon(window_, surface);  // SDL copies the pixels
    SDL_FreeSurface(surface);
    return true;
}

void NativeWindow::setCapture() {
    captured_ = true;
    SDL_CaptureMouse(SDL_TRUE);
}

void NativeWindow::releaseCapture() {
    // SDL is called only when this window took the capture, so destroy() can call this
    // unconditionally.
    if (captured_) {
        captured_ = false;
        SDL_CaptureMouse(SDL_FALSE);
    }
}

// The procedure's result decides: true ends the matter, false or a missing procedure leads to the
// default. An unhandled Close destroys the window, so window_ may be null on return either way.
void NativeWindow::send(const WindowMessage& message) {
    bool handled = procedure_ && procedure_(*this, message);
    if (handled) {
        return;
    }
    switch (message.id) {
    case MessageId::Close: destroy(); break;
    case MessageId::SetCursor: system_.setSystemCursor(0); break;
    default: break;
    }
}

void NativeWindow::updateNormalRect() {
    // Full-screen, minimized and maximized geometry is left out, so normal_ keeps the last plain
    // windowed rectangle.
    if (window_ && !fullScreen_ && !minimized_ && !maximized_) {
        normal_ = windowRect();
    }
}

void NativeWindow::sendSize(SizeKind kind, int32_t width, int32_t height) {
    if (sizeSent_ && kind == lastKind_ && width == lastWidth_ && height == lastHeight_) {
        return;
    }
    // Recorded before sending, so that if the procedure causes another geometry report from inside
    // its Size handling, the same size is not sent again.
    sizeSent_ = true;
    lastKind_ = kind;
    lastWidth_ = width;
    lastHeight_ = height;
    WindowMessage message;
    message.id = MessageId::Size;
    message.sizeKind = kind;
    message.width = width;
    message.height = height;
    send(message);
}

// Reports the window's present size and position, as the system does after every change it
// makes itself; a report that repeats the last one is dropped.
void NativeWindow::syncGeometry() {
    if (!window_) {
        return;
    }
    updateNormalRect();
    // A minimized window reports size zero and no position.
    if (minimized_) {
        sendSize(SizeKind::Minimized, 0, 0);
        return;
    }
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    sendSize(maximized_ ? SizeKind::Maximized : SizeKind::Restored, w, h);
    // The Size message may have ended in destroy(), and SDL must not be asked about a window that
    // is gone.
    if (!window_) {
        return;
    }
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    // The compared position is that of the client area, without borders. As with the size, it is
    // stored before the message goes out.
    if (!moveSent_ || x != lastScreenX_ || y != lastScreenY_) {
        moveSent_ = true;
        lastScreenX_ = x;
        lastScreenY_ = y;
        WindowMessage message;
        message.id = MessageId::Move;
        message.x = x;
        message.y = y;
        send(message);
    }
}

// Only changes are reported. The state is stored first, so a nested call with the same value does
// nothing.
void NativeWindow::setActive(bool active) {
    if (active == active_) {
        return;
    }
    active_ = active;
    if (!active) {
        // Keys released while another window has the keyboard are never seen here.
        system_.keys().releaseAll();
    }
    WindowMessage message;
    message.id = MessageId::Activate;
    message.active = active;
    send(message);
}

void NativeWindow::sendPointer(MessageId id, int32_t x, int32_t y) {
    WindowMessage message;
    message.id = id;
    message.x = x;
    message.y = y;
    send(message);
}

void NativeWindow::handleEvent(const SDL_Event& event) {
    if (!window_) {
        return;
    }
    switch (event.type) {
    case SDL_QUIT: {
        // Handled like the window's own close button: the procedure may take the message and keep
        // the window open.
        WindowMessage message;
        message.id = MessageId::Close;
        send(message);
        break;
    }
    case SDL_WINDOWEVENT:
        handleWindowEvent(event);
        break;
    case SDL_KEYDOWN:
        handleKey(event, true);
        break;
    case SDL_KEYUP:
        handleKey(event, false);
        break;
    case SDL_TEXTINPUT:
        // One text event can hold several characters, and each becomes its own message. The text
        // is decoded in full first, and the loop stops if a character's handling destroys the
        // window.
        for (char32_t c : decodeUtf8(event.text.text)) {
            WindowMessage message;
            message.id = MessageId::Char;
            message.character = c;
            send(message);
            if (!window_) {
                return;
            }
        }
        break;
    case SDL_MOUSEMOTION: {
        pointerX_ = event.motion.x;
        pointerY_ = event.motion.y;
        // Every motion asks for the cursor first, then reports the move. If the procedure leaves
        // the first unhandled, send() sets system cursor 0.
        WindowMessage cursor;
        cursor.id = MessageId::SetCursor;
        cursor.hitTest = kHitClient;
        send(cursor);
        if (window_) {
            sendPointer(MessageId::MouseMove, pointerX_, pointerY_);
        }
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
        handleButton(event, true);
        break;
    case SDL_MOUSEBUTTONUP:
        handleButton(event, false);
        break;
    case SDL_MOUSEWHEEL: {
        int32_t notches = event.wheel.y;
        // A flipped wheel reports the opposite sign, so it is turned back before use. Purely
        // horizontal scrolling has a zero y and sends nothing.
        if (event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
            notches = -notches;
        }
        if (notches == 0) {
            break;
        }
        pointerX_ = event.wheel.mouseX;
        pointerY_ = event.wheel.mouseY;
        WindowMessage message;
        message.id = MessageId::MouseWheel;
        message.x = pointerX_;
        message.y = pointerY_;
        // One notch counts 120, so two notches towards the user give -240.
        message.wheelDelta = notches * 120;
        send(message);
        break;
    }
    case SDL_DROPBEGIN:
        collectingDrop_ = true;
        dropFiles_.clear();
        break;
    case SDL_DROPFILE:
        if (event.drop.file) {
            dropFiles_.emplace_back(event.drop.file);
        }
        // Between begin and complete the files only pile up; the whole group goes out as one drop
        // on completion.
        if (collectingDrop_) {
            break;
        }
        [[fallthrough]];  // a file dropped without a begin is a drop of its own
    case SDL_DROPCOMPLETE: {
        collectingDrop_ = false;
        WindowMessage message;
        // The drop takes the last pointer position stored by a motion, button or wheel event, not
        // one from the drop event itself.
        message.x = pointerX_;
        message.y = pointerY_;
        message.files = std::move(dropFiles_);
        // A moved-from vector has no promised content, so it is cleared before the next drop adds
        // to it.
        dropFiles_.clear();
        message.id = MessageId::DragEnter;
        send(message);
        if (window_) {
            // The same message is sent again with a new id, so both carry the same files and
            // position.
            message.id = MessageId::Drop;
            send(message);
        }
        break;
    }
    default:
        break;
    }
}

void NativeWindow::handleWindowEvent(const SDL_Event& event) {
    switch (event.window.event) {
    case SDL_WINDOWEVENT_CLOSE: {
        WindowMessage message;
        message.id = MessageId::Close;
        send(message);
        break;
    }
    case SDL_WINDOWEVENT_MOVED:
    case SDL_WINDOWEVENT_RESIZED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
        syncGeometry();
        break;
    case SDL_WINDOWEVENT_MINIMIZED:
        // maximized_ is left as it is here; a later maximize or restore event sets both flags.
        minimized_ = true;
        syncGeometry();
        break;
    case SDL_WINDOWEVENT_MAXIMIZED:
        minimized_ = false;
        maximized_ = true;
        syncGeometry();
        break;
    case SDL_WINDOWEVENT_RESTORED:
        minimized_ = false;
        maximized_ = false;
        syncGeometry();
        break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
        setActive(true);
        break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
        setActive(false);
        break;
    case SDL_WINDOWEVENT_LEAVE:
        if (trackingLeave_) {
            // Cleared before sending, so one request gives one leave message, and a flag set again
            // during the message is not lost.
            trackingLeave_ = false;
            WindowMessage message;
            message.id = MessageId::MouseLeave;
            message.x = pointerX_;
            message.y = pointerY_;
            send(message);
        }
        break;
    default:
        break;
    }
}

void NativeWindow::handleKey(const SDL_Event& event, bool down) {
    uint32_t key = virtualKeyFromSdl(event.key.keysym.sym, event.key.keysym.scancode);
    if (key == vk::kNone) {
        return;
    }
    KeyStateTable& keys = system_.keys();
    // Read before the table changes, so releasing Alt still finds it held, and wasDown tells a
    // first press from a repeat.
    bool altHeld = keys.isDown(vk::kAlt);
    bool controlHeld = keys.isDown(vk::kControl);
    bool wasDown = keys.isDown(key);
    keys.setDown(key, down);

    uint32_t messageKey = messageKeyOf(key);
    // Any key pressed or released with Alt held is a system key, as are Alt itself and F10 without
    // Alt.
    bool system = altHeld || messageKey == vk::kAlt || key == vk::kF10;
    WindowMessage message;
    message.id = down ? (system ? MessageId::SysKeyDown : MessageId::KeyDown)
                      : (system ? MessageId::SysKeyUp : MessageId::KeyUp);
    message.key = messageKey;
    // Either sign is enough: the key was already down in the table, or SDL marks the event as a
    // repeat. A release is not a repeat.
    message.repeat = down && (wasDown || event.key.repeat != 0);
    send(message);

    // Typed control characters come with their key, as the system's key translation makes them;
    // SDL's text input carries printable text only.
    if (down && window_ && !altHeld && !controlHeld) {
        char32_t character = 0;
        switch (key) {
        case vk::kBackspace: character = 8; break;
        case vk::kTab: character = 9; break;
        case vk::kEnter: character = 13; break;
        case vk::kEscape: character = 27; break;
        default: break;
        }
        if (character) {
            WindowMessage typed;
            typed.id = MessageId::Char;
            typed.character = character;
            send(typed);
        }
    }
}

void NativeWindow::handleButton(const SDL_Event& event, bool down) {
    pointerX_ = event.button.x;
    pointerY_ = event.button.y;
    // Even click counts are double clicks: clicks 1, 2, 3, 4 give down, double, down, double. A
    // release is reported as a plain up.
    bool doubleClick = down && event.button.clicks >= 2 && event.button.clicks % 2 == 0;
    uint32_t key = 0;
    MessageId id;
    WindowMessage message;
    switch (event.button.button) {
    case SDL_BUTTON_LEFT:
        key = vk::kLeftButton;
        id = down ? (doubleClick ? MessageId::LeftButtonDoubleClick : MessageId::LeftButtonDown) : MessageId::LeftButtonUp;
        break;
    case SDL_BUTTON_MIDDLE:
        key = vk::kMiddleButton;
        id = down ? (doubleClick ? MessageId::MiddleButtonDoubleClick : MessageId::MiddleButtonDown) : MessageId::MiddleButtonUp;
        break;
    case SDL_BUTTON_RIGHT:
        key = vk::kRightButton;
        id = down ? (doubleClick ? MessageId::RightButtonDoubleClick : MessageId::RightButtonDown) : MessageId::RightButtonUp;
        break;
    case SDL_BUTTON_X1:
    case SDL_BUTTON_X2:
        key = event.button.button == SDL_BUTTON_X1 ? vk::kExtraButton1 : vk::kExtraButton2;
        // Both extra buttons share their message ids, so the key field tells them apart as 1 or 2.
        message.key = event.button.button == SDL_BUTTON_X1 ? 1 : 2;
        id = down ? (doubleClick ? MessageId::ExtraButtonDoubleClick : MessageId::ExtraButtonDown) : MessageId::ExtraButtonUp;
        break;
    default:
        return;
    }
    // Updated before sending, so the procedure reads the new button state. Unknown buttons have
    // returned above and change only the stored pointer position.
    system_.keys().setDown(key, down);
    message.id = id;
    message.x = pointerX_;
    message.y = pointerY_;
    send(message);
}

} // namespace wnd
