#pragma once
// The program's one top-level window: opens at its stored placement, turns window messages into
// engine input events, switches between windowed and full-screen mode between frames, resets the
// graphics device when its size or mode changes and keeps its placement.
#include "engine/core/QorSingleton.h"
#include "platform/window/WindowRect.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gpu { class Presenter; }

namespace wnd {
class NativeWindow;
class WindowSystem;
struct WindowMessage;
} // namespace wnd
struct QorPointerEvent;

class QorSFrameWindow : public QorTSingleton<QorSFrameWindow> {
public:
    class QorImpl;

    QorSFrameWindow();
    ~QorSFrameWindow() override;

    QorImpl& getImpl() const { return *impl; }

    // Ends the program: the window goes, and the main loop ends at its next look at the messages.
    // Without a window nothing happens.
    void requestClose();

    std::unique_ptr<QorImpl> impl;
};

class QorSFrameWindow::QorImpl {
public:
    // The title and class name of the window.
    static constexpr const char* kTitle = "Qor";
    // Where a pointer that left the window is reported: outside every view of the toolkit.
    static constexpr float kOutsideEveryView = -1.0e6f;

    struct CreateOptions {
        // The placement store ("WinPosX", "WinPosY", "WinWidth", "WinHeight").
        std::filesystem::path placementFile;
        // The client size the window opens with; 0 keeps the stored outer size.
        uint32_t clientWidth = 0;
        uint32_t clientHeight = 0;
        // With the store client running the frame is fixed; otherwise the window is resizable.
        bool fixedFrame = false;
        // A test switch: the picture is kept in memory (frameWindowHandle reads it back) even
        // where the window could show it.
        bool pictureInMemory = false;
    };

    QorImpl();
    ~QorImpl();
    QorImpl(const QorImpl&) = delete;
    QorImpl& operator=(const QorImpl&) = delete;

    // Opens the window system and the window, shown; false (with the reason on stderr) when
    // either cannot be made.
    bool createWindow(const CreateOptions& options);
    // Carries out a pending mode switch and a pending client-size request.
    void applyDisplayRequests();
    // Processes every waiting window message; true once the program is to end (the window was
    // destroyed), with its exit code. Without a window nothing waits.
    bool drainMessages(int& exitCode);

    // The window procedure, by the kind of message: the window's own, the keys', the pointer's.
    bool handleMessage(wnd::NativeWindow& window, const wnd::WindowMessage& message);
    bool handleWindowMessage(wnd::NativeWindow& window, const wnd::WindowMessage& message);
    bool handleKeyMessage(const wnd::WindowMessage& message);
    bool handlePointerMessage(wnd::NativeWindow& window, const wnd::WindowMessage& message);
    // Writes the windowed placement to the store.
    void saveWindowPlacement();
    // Client pixels to view coordinates: (0, 0) at the back buffer's centre, y upwards.
    void windowToViewPoint(QorPointerEvent& event, int32_t x, int32_t y) const;
    // Records a device reset to that size in the current mode and has it executed now.
    void resetDevice(uint32_t width, uint32_t height);
    // Shows one of the eight system cursors (0 arrow ... 7 "no"); 8 or more changes nothing.
    void setSystemCursor(uint32_t index);

    wnd::NativeWindow* getWindow() const { return window.get(); }
    wnd::WindowSystem* getWindowSystem() const { return system.get(); }

    // Display requests: written by the game and by F11, carried out between frames.
    uint16_t requestedClientWidth = 0;
    uint16_t requestedClientHeight = 0;
    bool sizeChangePending = false;
    bool modeChangePending = false;
    // Window mode.
    bool wantedWindowed = true;
    bool currentWindowed = true;
    // The outer rectangle from before the last switch to full screen.
    wnd::WindowRect savedWindowRect{};

    // The cursor shape the window toolkit wants (0 arrow).
    uint32_t cursorIndex = 0;
    float lastPosition[3] = {0, 0, 0};
    bool buttonCaptured = false;
    bool leaveTracking = false;

    std::filesystem::path placementFile;

    // Asked on a close request; true when it took the request over (the window stays until it
    // asks for the close). Without one the window closes at once.
    std::function<bool()> closeQuestion;

private:
    void queuePointer(uint32_t kind, int32_t x, int32_t y, float deltaX, float deltaY, float deltaZ,
                      const std::vector<std::string>* files = nullptr);
    // Returns once a render thread has ended the list it executes, which may draw into the
    // window's memory and present through the presenter; at once without one.
    void waitForRenderThread();
    uint32_t keyModifiers() const;
    uint32_t pointerModifiers() const;
    bool keyDown(uint32_t virtualKey) const;

    // The system outlives its windows: the window is declared after it and goes first.
    std::unique_ptr<wnd::WindowSystem> system;
    std::unique_ptr<wnd::NativeWindow> window;
    // Shows the device's back buffer in the window; it goes before the window it draws into.
    std::unique_ptr<gpu::Presenter> presenter;
};
