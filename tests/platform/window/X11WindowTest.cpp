// The window layer on a real X server (run under xvfb-run by its CTest entry).
#include "platform/window/NativeWindow.h"
#include "platform/window/WindowSystem.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

// Declared by hand so that Xlib's macros stay out of this file, where they would clash with
// GoogleTest.
bool sendX11DeleteWindow(SDL_Window* window);

namespace {

using wnd::MessageId;
using wnd::WindowMessage;

// Opens a window on the X server for each test. Real events arrive with a delay, so tests pump
// until a condition holds instead of draining once.
class X11Window : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        system_ = wnd::WindowSystem::create(&error);
        ASSERT_TRUE(system_) << error;
        // With SDL's dummy driver there would be no X server to test against, so setup stops
        // before a window is created.
        ASSERT_STREQ(SDL_GetCurrentVideoDriver(), "x11");
        window_ = wnd::NativeWindow::create(
            *system_, {"x11 test", {50, 40, 50 + 1278, 40 + 720}, true},
            [this](wnd::NativeWindow& window, const WindowMessage& m) {
                messages_.push_back(m);
                if (m.id == MessageId::Destroy) {
                    window.system().postQuitMessage(0);
                }
                // Close follows keepOnClose_, so a test can first refuse a close and then let it
                // through. SetCursor goes to the default handling and the rest counts as handled.
                return m.id == MessageId::Close ? keepOnClose_ : m.id != MessageId::SetCursor;
            },
            &error);
        ASSERT_TRUE(window_) << error;
    }
    void TearDown() override {
        window_.reset();  // its Destroy still reaches the procedure
        system_.reset();
    }

    // Pumps until the condition holds; the X server answers within a few round trips.
    bool pumpUntil(const std::function<bool()>& condition, int* exitCode = nullptr) {
        // Up to 500 rounds with a 10 ms pause after each, so it gives up after about five seconds.
        // The condition is tested after each drain, and a quit does not stop the loop.
        for (int i = 0; i < 500; ++i) {
            int code = -1;
            bool quit = system_->drainMessages(code);
            // Stores the code just for the drain that reports the quit; later rounds would
            // otherwise replace it with -1.
            if (quit && exitCode) {
                *exitCode = code;
            }
            if (condition()) {
                return true;
            }
            SDL_Delay(10);
        }
        return false;
    }
    bool received(MessageId id) const {
        for (const WindowMessage& m : messages_) {
            if (m.id == id) {
                return true;
            }
        }
        return false;
    }

    // What a window manager sends when the user closes the window.
    void sendDeleteWindow() {
        ASSERT_TRUE(sendX11DeleteWindow(window_->sdlWindow()));
    }

    std::unique_ptr<wnd::WindowSystem> system_;
    std::unique_ptr<wnd::NativeWindow> window_;
    std::vector<WindowMessage> messages_;
    bool keepOnClose_ = true;
};

TEST_F(X11Window, OpensAtItsPlacementAndTurnsTheCloseProtocolIntoACloseRequest) {
    EXPECT_EQ(window_->clientRect(), (wnd::WindowRect{0, 0, 1278, 720}));
    EXPECT_EQ(window_->windowRect(), (wnd::WindowRect{50, 40, 50 + 1278, 40 + 720}));
    // Holds for a 1920 by 1080 screen with no panel taking space, so the test depends on the size
    // the X server is started with.
    EXPECT_EQ(system_->workArea(), (wnd::WindowRect{0, 0, 1920, 1080}));

    sendDeleteWindow();
    ASSERT_TRUE(pumpUntil([&] { return received(MessageId::Close); }));
    // The procedure claimed the first close, so the window must survive it; the second, sent after
    // keepOnClose_ is cleared, destroys it.
    EXPECT_TRUE(window_->isAlive());
    EXPECT_FALSE(received(MessageId::Destroy));

    keepOnClose_ = false;
    messages_.clear();
    sendDeleteWindow();
    int exitCode = -1;
    ASSERT_TRUE(pumpUntil([&] { return received(MessageId::Destroy); }, &exitCode));
    EXPECT_EQ(exitCode, 0);
    EXPECT_FALSE(window_->isAlive());
}

TEST_F(X11Window, FullScreenCoversTheDisplayAndComesBackToTheWindowedRectangle) {
    window_->setFullScreen(true);
    // The result is ignored on purpose: on a timeout the comparison below fails and shows the
    // rectangle actually reached.
    pumpUntil([&] { return window_->clientRect().width() == 1920; });
    EXPECT_EQ(window_->clientRect(), (wnd::WindowRect{0, 0, 1920, 1080}));
    EXPECT_EQ(window_->normalRect(), (wnd::WindowRect{50, 40, 50 + 1278, 40 + 720}));

    window_->setFullScreen(false);
    pumpUntil([&] { return window_->clientRect().width() == 1278; });
    EXPECT_EQ(window_->clientRect(), (wnd::WindowRect{0, 0, 1278, 720}));
    EXPECT_EQ(window_->normalRect(), (wnd::WindowRect{50, 40, 50 + 1278, 40 + 720}));
    ASSERT_FALSE(messages_.empty());
    // Sizes from the switch to full screen are recorded as well, so the search runs from the end
    // to find the one the window settled on.
    auto lastSize = std::find_if(messages_.rbegin(), messages_.rend(),
                                 [](const WindowMessage& m) { return m.id == MessageId::Size; });
    ASSERT_NE(lastSize, messages_.rend());
    EXPECT_EQ(lastSize->width, 1278);
}

} // namespace
