/*
 * Runs one native window together with the presenter that shows pictures in it, and answers its
 * messages. createWindow installs a callback into handleMessage, which sorts messages into three
 * handlers; these queue events in QorSInputEng, record device resets or set flags. Requests for
 * another mode or client size only leave a pending flag, which applyDisplayRequests acts on later,
 * outside the message handlers. Before the window or the presenter goes, waitForRenderThread must
 * have returned, since a command list may still be drawing through them.
 */
#include "engine/app/QorSFrameWindow.h"

#include "engine/app/QorCommandListHandOver.h"
#include "engine/app/QorInputEvents.h"
#include "engine/app/QorSInputEng.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/render/QorGraCmd.h"
#include "engine/render/QorSGraEng.h"
#include "engine/render/QorSGraEngImpl.h"
#include "platform/gpu/HeadlessPresenter.h"
#include "platform/gpu/Presenter.h"
#include "platform/os/RegistryStore.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/VirtualKey.h"
#include "platform/window/WindowMessage.h"
#include "platform/window/WindowSystem.h"

#include <cstdio>

using wnd::MessageId;

QorSFrameWindow::QorSFrameWindow() : impl(std::make_unique<QorImpl>()) {}

QorSFrameWindow::~QorSFrameWindow() = default;

// Goes straight to destroy, so closeQuestion is not asked and the placement is not written, unlike
// on a Close message. The window object itself stays until ~QorImpl.
void QorSFrameWindow::requestClose() {
    if (impl && impl->getWindow() != nullptr) impl->getWindow()->destroy();
}

QorSFrameWindow::QorImpl::QorImpl() = default;

QorSFrameWindow::QorImpl::~QorImpl() {
    if (frameWindowHandle == presenter.get()) frameWindowHandle = nullptr;
    if (presenter != nullptr) waitForRenderThread();
    // With presenter null, the Destroy message sent by window.reset() below skips its own wait and
    // releaseWindow.
    presenter.reset();
    // Destroy reaches the procedure while this object is still whole.
    window.reset();
    system.reset();
}

bool QorSFrameWindow::QorImpl::createWindow(const CreateOptions& options) {
    placementFile = options.placementFile;
    int32_t x = 0, y = 0, width = 1024, height = 700;
    os::RegistryStore store(placementFile);
    if (store.open()) {
        // The store holds unsigned values, and the cast brings back a negative edge: -8 was saved
        // as 4294967288.
        if (auto value = store.queryDword("WinPosX")) x = static_cast<int32_t>(*value);
        if (auto value = store.queryDword("WinPosY")) y = static_cast<int32_t>(*value);
        if (auto value = store.queryDword("WinWidth")) width = static_cast<int32_t>(*value);
        if (auto value = store.queryDword("WinHeight")) height = static_cast<int32_t>(*value);
    }
    std::string error;
    if (!system) system = wnd::WindowSystem::create(&error);
    if (!system) {
        std::fprintf(stderr, "Register class error.: %s\n", error.c_str());
        return false;
    }
    wnd::WindowCreateParams params;
    params.title = kTitle;
    params.outer = {x, y, x + width, y + height};
    params.resizable = !options.fixedFrame;
    // The callback holds this, so the object must outlive the window. A message that arrives
    // during creation would find window and presenter still null.
    window = wnd::NativeWindow::create(
        *system, params, [this](wnd::NativeWindow& target, const wnd::WindowMessage& message) {
            return handleMessage(target, message);
        },
        &error);
    if (!window) {
        std::fprintf(stderr, "Create window error: %s\n", error.c_str());
        return false;
    }
    // Both sizes must be given. The frame is added while x and y stay the outer corner: for 800 x
    // 600 and a frame result of (-8, -31, 808, 608) the outer size is 816 x 639.
    if (options.clientWidth != 0 && options.clientHeight != 0) {
        const wnd::WindowRect frame = window->adjustWindowRect(
            {0, 0, static_cast<int32_t>(options.clientWidth), static_cast<int32_t>(options.clientHeight)});
        window->setWindowPos({x, y, x + frame.width(), y + frame.height()});
    }
    // The device is created on this window at the first frame. Without a renderer for the window
    // (no display), the picture is kept in memory at the client size.
    const wnd::WindowRect client = window->clientRect();
    if (options.pictureInMemory)
        presenter = std::make_unique<gpu::HeadlessPresenter>(static_cast<uint32_t>(client.width()),
                                                             static_cast<uint32_t>(client.height()));
    else
        presenter = gpu::createPresenter(window->sdlWindow(), static_cast<uint32_t>(client.width()),
                                         static_cast<uint32_t>(client.height()));
    frameWindowHandle = presenter.get();
    // The input engine has to exist by now to get its key reader; without a reader pollKeyboard
    // takes each key as up.
    if (QorSInputEng* input = QorSInputEng::instance()) {
        wnd::WindowSystem* keys = system.get();
        input->setKeyStateReader([keys](uint32_t virtualKey) { return keys->asyncKeyState(virtualKey); });
    }
    return true;
}

// The render thread itself must pass straight through, as it would otherwise wait for work only it
// can finish.
void QorSFrameWindow::QorImpl::waitForRenderThread() {
    QorSGraEng* engine = QorSGraEng::instance();
    if (engine != nullptr && backEndSelector != 0 && engine->getBackEnd() != nullptr &&
        !engine->getBackEnd()->isRenderThread())
        engine->getHandOver().consumedEvent.wait();
}

bool QorSFrameWindow::QorImpl::drainMessages(int& exitCode) {
    return system != nullptr && system->drainMessages(exitCode);
}

// The mode is taken from currentWindowed at this moment, so a caller that switches modes must
// change that field first. The size goes on as given; the Size handler keeps zero sizes out.
void QorSFrameWindow::QorImpl::resetDevice(uint32_t width, uint32_t height) {
    QorSGraEng* engine = QorSGraEng::instance();
    if (engine == nullptr) return;
    engine->beginCommandList();
    engine->record<QorSGraEng::CmdReset>(width, height, static_cast<uint8_t>(currentWindowed ? 1 : 0));
    handOverCommandList(*engine);
}

void QorSFrameWindow::QorImpl::setSystemCursor(uint32_t index) {
    if (system != nullptr) system->setSystemCursor(index);
}

bool QorSFrameWindow::QorImpl::keyDown(uint32_t virtualKey) const {
    return system != nullptr && (system->asyncKeyState(virtualKey) & 0x8000u) != 0;
}

uint32_t QorSFrameWindow::QorImpl::keyModifiers() const {
    return (keyDown(wnd::vk::kShift) ? kQorModifierShift : 0) + (keyDown(wnd::vk::kControl) ? kQorModifierCtrl : 0) +
           (keyDown(wnd::vk::kAlt) ? kQorModifierAlt : 0);
}

// The first match wins, Alt before Control before Shift, so a click with Control and Shift held
// carries only kQorModifierCtrl.
uint32_t QorSFrameWindow::QorImpl::pointerModifiers() const {
    if (keyDown(wnd::vk::kAlt)) return kQorModifierAlt;
    if (keyDown(wnd::vk::kControl)) return kQorModifierCtrl;
    if (keyDown(wnd::vk::kShift)) return kQorModifierShift;
    return 0;
}

// The point is shifted and flipped, not scaled. With 1024 x 700, pixel (0, 0) becomes (-512, 350)
// and (512, 350) becomes (0, 0). With height 701 the integer half is 350, so y = 351 gives 0.
void QorSFrameWindow::QorImpl::windowToViewPoint(QorPointerEvent& event, int32_t x, int32_t y) const {
    int32_t width = 0, height = 0;
    if (QorSGraEng* engine = QorSGraEng::instance(); engine != nullptr && engine->getBackEnd() != nullptr) {
        width = static_cast<int32_t>(engine->getBackEnd()->getDisplayWidth());
        height = static_cast<int32_t>(engine->getBackEnd()->getDisplayHeight());
    }
    // Before the device exists the client area stands for the back buffer.
    if ((width == 0 || height == 0) && window != nullptr) {
        width = window->clientRect().width();
        height = window->clientRect().height();
    }
    event.position[0] = static_cast<float>(x - width / 2);
    event.position[1] = static_cast<float>((height - height / 2) - y);
    event.position[2] = 0.0f;
}

// The modifiers are sampled while the message is handled, so the event keeps them even if the key
// is up again when the queue is drained. Without an input engine the event is dropped.
void QorSFrameWindow::QorImpl::queuePointer(uint32_t kind, int32_t x, int32_t y, float deltaX, float deltaY,
                                            float deltaZ, const std::vector<std::string>* files) {
    QorPointerEvent event;
    event.kind = kind;
    windowToViewPoint(event, x, y);
    event.delta[0] = deltaX;
    event.delta[1] = deltaY;
    event.delta[2] = deltaZ;
    event.modifiers = pointerModifiers();
    if (files != nullptr) {
        // Paths are already in the engine's form on this platform.
        for (const std::string& file : *files) event.files.emplace_back(file.c_str());
    }
    if (QorSInputEng* input = QorSInputEng::instance()) input->addPointerEvent(event);
}

// A message id must be listed both here and in the handler it is sent to; otherwise it falls to a
// default branch and false reports it as not handled.
bool QorSFrameWindow::QorImpl::handleMessage(wnd::NativeWindow& target, const wnd::WindowMessage& message) {
    switch (message.id) {
    case MessageId::Destroy:
    case MessageId::Size:
    case MessageId::Activate:
    case MessageId::Close:
    case MessageId::SetCursor:
        return handleWindowMessage(target, message);
    case MessageId::KeyDown:
    case MessageId::SysKeyDown:
    case MessageId::Char:
        return handleKeyMessage(message);
    case MessageId::MouseMove:
    case MessageId::LeftButtonDown:
    case MessageId::MiddleButtonDown:
    case MessageId::RightButtonDown:
    case MessageId::LeftButtonDoubleClick:
    case MessageId::MiddleButtonDoubleClick:
    case MessageId::RightButtonDoubleClick:
    case MessageId::LeftButtonUp:
    case MessageId::MiddleButtonUp:
    case MessageId::RightButtonUp:
    case MessageId::MouseWheel:
    case MessageId::MouseLeave:
    case MessageId::DragEnter:
    case MessageId::Drop:
        return handlePointerMessage(target, message);
    default:
        return false;
    }
}

// The window's own life: destroyed, resized, (de)activated, asked to close, and its cursor.
bool QorSFrameWindow::QorImpl::handleWindowMessage(wnd::NativeWindow& target, const wnd::WindowMessage& message) {
    QorSInputEng* input = QorSInputEng::instance();
    switch (message.id) {
    case MessageId::Destroy:
        // The window's memory may hold the device's back buffer: it moves out before SDL frees
        // it, once a render thread has ended the list it draws. Every way the window ends passes
        // here first (a close, the program's request, the window object going).
        if (presenter != nullptr) {
            waitForRenderThread();
            presenter->releaseWindow();
        }
        target.system().postQuitMessage(0);
        return true;
    case MessageId::Size:
        // A minimised window has no client area: a device of no size cannot be made.
        if (message.width > 0 && message.height > 0) {
            resetDevice(static_cast<uint32_t>(message.width), static_cast<uint32_t>(message.height));
        }
        // Runs for a zero size too, so that pollKeyboard learns of the minimised window and stops
        // reading pads in the background.
        if (input != nullptr) input->setMinimized(message.sizeKind == wnd::SizeKind::Minimized);
        return true;
    case MessageId::Activate:
        // An inactive window makes pollKeyboard release the keys, so none stays held while another
        // program has the focus.
        if (input != nullptr) input->setActive(message.active);
        if (message.active && !currentWindowed) {
            resetDevice(static_cast<uint32_t>(savedWindowRect.width()), static_cast<uint32_t>(savedWindowRect.height()));
        }
        return true;
    case MessageId::Close:
        // The placement is written before the question, while the window still exists to be
        // measured. It is therefore saved even if closeQuestion returns true and the window stays
        // open.
        saveWindowPlacement();
        if (!closeQuestion || !closeQuestion()) target.destroy();
        return true;
    case MessageId::SetCursor:
        switch (message.hitTest) {
        case 10: case 11: setSystemCursor(2); break;
        case 12: case 15: setSystemCursor(4); break;
        case 13: case 17: setSystemCursor(5); break;
        case 14: case 16: setSystemCursor(3); break;
        default: setSystemCursor(cursorIndex); break;
        }
        return true;
    default:
        return false;
    }
}

// Keys and typed characters.
bool QorSFrameWindow::QorImpl::handleKeyMessage(const wnd::WindowMessage& message) {
    QorSInputEng* input = QorSInputEng::instance();
    switch (message.id) {
    case MessageId::KeyDown:
    case MessageId::SysKeyDown: {
        const uint32_t key = message.key;
        // Modifier keys make no event of their own but travel with other keys: Shift+A queues one
        // key event, code 1 with kQorModifierShift. A key below 128 that the table lacks is sent
        // with code 0.
        if (key < 128 && key != wnd::vk::kShift && key != wnd::vk::kControl && key != wnd::vk::kAlt && input != nullptr) {
            input->addKeyEvent({0, QorSInputEng::codeOfVirtualKey(key), keyModifiers()});
        }
        // Backspace and Delete yield a text event besides the key event, as the Char branch lets
        // only tab and 32 to 126 through.
        if (input != nullptr && key == wnd::vk::kBackspace) {
            QorTextEvent text;
            text.type = QorTextEvent::Backspace;
            input->addTextEvent(text);
        } else if (input != nullptr && key == wnd::vk::kDelete) {
            QorTextEvent text;
            text.type = QorTextEvent::Delete;
            input->addTextEvent(text);
        } else if (key == wnd::vk::kF11) {
            // Only noted here, for applyDisplayRequests. The wish is derived from currentWindowed
            // and not from its own last value, so two presses before the switch still ask for one
            // change.
            wantedWindowed = !currentWindowed;
            modeChangePending = true;
        }
        return true;
    }
    case MessageId::Char:
        // Takes tab and printable ASCII; Enter (13) and Backspace (8) are refused here and reach
        // the engine through the KeyDown branch.
        if (input != nullptr && (message.character == 9 || (message.character >= 32 && message.character <= 126))) {
            const char text[2] = {static_cast<char>(message.character), 0};
            QorTextEvent event;
            event.type = QorTextEvent::Characters;
            event.text.setText(text);
            input->addTextEvent(event);
            return true;
        }
        return false;
    default:
        return false;
    }
}

// The pointer: moves, buttons, the wheel, leaving the window, and files dragged onto it.
bool QorSFrameWindow::QorImpl::handlePointerMessage(wnd::NativeWindow& target, const wnd::WindowMessage& message) {
    QorSInputEng* input = QorSInputEng::instance();
    const float px = static_cast<float>(message.x);
    const float py = static_cast<float>(message.y);
    switch (message.id) {
    case MessageId::MouseMove:
        // Window y grows downwards and view y upwards, hence the minus sign: from (100, 200) to
        // (110, 190) the delta is (10, 10).
        queuePointer(QorPointerEvent::Move, message.x, message.y, px - lastPosition[0], -(py - lastPosition[1]), 0);
        // During a drag lastPosition stays at the press, so deltas are measured from there: a
        // press at x 100 and moves to 105 and 112 report 5 and 12.
        if (!buttonCaptured) {
            lastPosition[0] = px;
            lastPosition[1] = py;
        }
        // Leave tracking is asked for once per visit; MouseLeave clears the flag so that the next
        // move asks again.
        if (!leaveTracking) {
            target.trackMouseLeave();
            leaveTracking = true;
        }
        return true;
    case MessageId::LeftButtonDown:
    case MessageId::MiddleButtonDown:
    case MessageId::RightButtonDown: {
        const uint32_t kind = message.id == MessageId::LeftButtonDown     ? QorPointerEvent::LeftDown
                              : message.id == MessageId::MiddleButtonDown ? QorPointerEvent::MiddleDown
                                                                          : QorPointerEvent::RightDown;
        queuePointer(kind, message.x, message.y, 0, 0, 0);
        target.setCapture();
        lastPosition[0] = px;
        lastPosition[1] = py;
        buttonCaptured = true;
        return true;
    }
    case MessageId::LeftButtonDoubleClick:
    case MessageId::MiddleButtonDoubleClick:
    case MessageId::RightButtonDoubleClick: {
        const uint32_t kind = message.id == MessageId::LeftButtonDoubleClick     ? QorPointerEvent::LeftDoubleClick
                              : message.id == MessageId::MiddleButtonDoubleClick ? QorPointerEvent::MiddleDoubleClick
                                                                                 : QorPointerEvent::RightDoubleClick;
        queuePointer(kind, message.x, message.y, 0, 0, 0);
        // A double click starts a drag like a press does, so the release after it measures from
        // this point.
        lastPosition[0] = px;
        lastPosition[1] = py;
        buttonCaptured = true;
        return true;
    }
    case MessageId::LeftButtonUp:
    case MessageId::MiddleButtonUp:
    case MessageId::RightButtonUp: {
        const uint32_t kind = message.id == MessageId::LeftButtonUp     ? QorPointerEvent::LeftUp
                              : message.id == MessageId::MiddleButtonUp ? QorPointerEvent::MiddleUp
                                                                        : QorPointerEvent::RightUp;
        // After a press the delta covers the whole drag, because lastPosition still holds the
        // press point.
        queuePointer(kind, message.x, message.y, px - lastPosition[0], -(py - lastPosition[1]), 0);
        if (buttonCaptured) {
            buttonCaptured = false;
        } else {
            lastPosition[0] = px;
            lastPosition[1] = py;
        }
        target.releaseCapture();
        return true;
    }
    case MessageId::MouseWheel:
        queuePointer(QorPointerEvent::Wheel, message.x, message.y, 0, static_cast<float>(message.wheelDelta), 0);
        return true;
    case MessageId::MouseLeave: {
        // The pointer is gone: no view may stay hovered, so the event lies outside all of them.
        QorPointerEvent event;
        // Built here and not in queuePointer, which would convert the position to view coordinates
        // and shift it.
        event.kind = QorPointerEvent::Leave;
        event.position[0] = kOutsideEveryView;
        event.position[1] = kOutsideEveryView;
        event.modifiers = pointerModifiers();
        if (input != nullptr) input->addPointerEvent(event);
        leaveTracking = false;
        return true;
    }
    case MessageId::DragEnter:
        queuePointer(QorPointerEvent::DragEnter, message.x, message.y, 0, 0, 0, &message.files);
        return true;
    case MessageId::Drop:
        queuePointer(QorPointerEvent::Drop, message.x, message.y, 0, 0, 0, &message.files);
        return true;
    default:
        return false;
    }
}

void QorSFrameWindow::QorImpl::saveWindowPlacement() {
    if (window == nullptr) return;
    // In full screen the window covers the display; the placement to keep is the windowed one.
    const wnd::WindowRect rect = currentWindowed ? window->normalRect() : savedWindowRect;
    os::RegistryStore store(placementFile);
    store.open();
    store.setDword("WinPosX", static_cast<uint32_t>(rect.left));
    store.setDword("WinPosY", static_cast<uint32_t>(rect.top));
    store.setDword("WinWidth", static_cast<uint32_t>(rect.width()));
    store.setDword("WinHeight", static_cast<uint32_t>(rect.height()));
    store.save();
}

// The mode goes first, so a size request made together with it acts on the new mode. A destroyed
// window ignores both and leaves the flags set.
void QorSFrameWindow::QorImpl::applyDisplayRequests() {
    if (window == nullptr || !window->isAlive()) return;
    if (modeChangePending) {
        if (wantedWindowed != currentWindowed) {
            // Flipped before the window calls below, because resetDevice reads this field, also
            // for Size messages those calls may cause.
            currentWindowed = !currentWindowed;
            if (currentWindowed) {
                window->setFullScreen(false);
                // Full screen has to end first, or the saved placement would be applied to the
                // full-screen window.
                window->setWindowPos(savedWindowRect);
                system->showCursor(true);
            } else {
                // Must be read before setFullScreen, after which the window covers the display.
                savedWindowRect = window->windowRect();
                window->setFullScreen(true);
                resetDevice(static_cast<uint32_t>(savedWindowRect.width()), static_cast<uint32_t>(savedWindowRect.height()));
                system->showCursor((platformFlags & 2u) != 0);
            }
        }
        modeChangePending = false;
    }
    if (sizeChangePending) {
        const int16_t w = static_cast<int16_t>(requestedClientWidth);
        const int16_t h = static_cast<int16_t>(requestedClientHeight);
        const wnd::WindowRect work = system->workArea();
        const wnd::WindowRect frame = window->adjustWindowRect({0, 0, w, h});
        // Centres the client area, not the frame. A work area of 1920 x 1040, a client of 800 x
        // 600 and a frame from (-8, -31) give x = 960 - 400 - 8 = 552 and y = 520 - 300 - 31 =
        // 189.
        int32_t x = static_cast<int16_t>(static_cast<int16_t>(work.width() / 2) - static_cast<int16_t>(w / 2)) + frame.left;
        int32_t y = static_cast<int16_t>(static_cast<int16_t>(work.height() / 2) - static_cast<int16_t>(h / 2)) + frame.top;
        // A window too large for the work area keeps its top left corner at 0: a client height of
        // 1080 in that area gives 520 - 540 - 31 = -51, raised to 0.
        if (x < 0) x = 0;
        if (y < 0) y = 0;
        window->setWindowPos({x, y, x + frame.width(), y + frame.height()});
        sizeChangePending = false;
    }
}
