/*
 * Feeds synthetic SDL events to a window system and its window, and checks the messages that reach
 * the window procedure. The push helpers fill SDL's queue, drain() pumps it, and the procedure
 * records what arrives in messages_, which ids() reduces to an ordered list. Creation already
 * delivers messages, so tests clear the record before the events they want to count. The
 * procedure's return value also steers the window: false leaves a message to the default handling,
 * which is how the close and cursor tests get their effects.
 */
#include "platform/window/NativeWindow.h"
#include "platform/window/VirtualKey.h"
#include "platform/window/WindowSystem.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

namespace {

using wnd::MessageId;
using wnd::WindowMessage;

// Builds a fresh system and window for each test. The procedure captures this and writes to
// messages_, so the window has to go while the fixture's members are still alive.
class WindowFixture : public testing::Test {
protected:
    void SetUp() override {
        std::string error;
        system_ = wnd::WindowSystem::create(&error);
        ASSERT_TRUE(system_) << error;
        // The rectangle holds edges, not a size: 680 - 40 gives a width of 640 and 510 - 30 a
        // height of 480.
        window_ = wnd::NativeWindow::create(*system_, {"test", {40, 30, 680, 510}, true},
                                            [this](wnd::NativeWindow& window, const WindowMessage& m) {
                                                return procedure(window, m);
                                            },
                                            &error);
        ASSERT_TRUE(window_) << error;
    }
    void TearDown() override {
        // The window was created from the system, so it goes first. Member order alone would
        // destroy messages_ before window_, leaving a late message nowhere to be recorded.
        window_.reset();
        system_.reset();
    }

    // Records before it decides, so a message shows up in messages_ whatever the answer. The exit
    // code 7 differs from the -1 and 0 the tests start with, which proves that it travelled
    // through the quit.
    bool procedure(wnd::NativeWindow& window, const WindowMessage& message) {
        messages_.push_back(message);
        if (message.id == MessageId::Destroy) {
            window.system().postQuitMessage(7);
        }
        if (message.id == MessageId::Close) {
            // True claims the close and keeps the window; false lets the default handling destroy
            // it.
            return keepOnClose_;
        }
        // SetCursor is left unhandled so that the default cursor choice runs; the other messages
        // count as handled.
        return message.id != MessageId::SetCursor;
    }

    // Runs the pump over pushed events; returns what it reported.
    bool drain(int* exitCode = nullptr) {
        // Starts at -1 so that a drain which reports no exit code can't be mistaken for one that
        // reports 0.
        int code = -1;
        bool quit = system_->drainMessages(code);
        if (exitCode) {
            *exitCode = code;
        }
        return quit;
    }

    std::vector<MessageId> ids() const {
        std::vector<MessageId> out;
        for (const WindowMessage& m : messages_) {
            out.push_back(m.id);
        }
        return out;
    }

    // Leaves the window id at zero, unlike pushWindowEvent; the tests rely on such input still
    // reaching the one window. The event is zeroed first so that unset fields hold no stray
    // values.
    void pushKey(bool down, SDL_Keycode sym, SDL_Scancode scan, bool repeat = false) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.repeat = repeat;
        e.key.keysym.sym = sym;
        e.key.keysym.scancode = scan;
        SDL_PushEvent(&e);
    }
    void pushWindowEvent(Uint8 event) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = window_->sdlWindowId();
        e.window.event = event;
        SDL_PushEvent(&e);
    }
    void pushMotion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    void pushButton(bool down, Uint8 button, Uint8 clicks, int x, int y) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = clicks;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void pushDrop(Uint32 type, const char* file = nullptr) {
        SDL_Event e{};
        e.type = type;
        // SDL expects the receiver of a drop event to release the file name with SDL_free, so a
        // string literal can't be passed directly; it needs a copy from SDL's allocator.
        e.drop.file = file ? SDL_strdup(file) : nullptr;
        SDL_PushEvent(&e);
    }

    std::unique_ptr<wnd::WindowSystem> system_;
    std::unique_ptr<wnd::NativeWindow> window_;
    std::vector<WindowMessage> messages_;
    bool keepOnClose_ = true;
};

TEST_F(WindowFixture, CreationDeliversCreateSizeAndActivateBeforeItReturns) {
    ASSERT_GE(messages_.size(), 4u);
    // No drain has run yet, so these four messages were delivered from inside create(). Their
    // order matters to the indexes below: 1 is Size and 3 is Activate.
    EXPECT_EQ(ids(), (std::vector<MessageId>{MessageId::Create, MessageId::Size, MessageId::Move,
                                              MessageId::Activate}));
    EXPECT_EQ(messages_[1].sizeKind, wnd::SizeKind::Restored);
    EXPECT_EQ(messages_[1].width, 640);   // the dummy display has no window frame
    EXPECT_EQ(messages_[1].height, 480);
    EXPECT_TRUE(messages_[3].active);
    EXPECT_EQ(window_->windowRect(), (wnd::WindowRect{40, 30, 680, 510}));
    EXPECT_EQ(window_->clientRect(), (wnd::WindowRect{0, 0, 640, 480}));
    EXPECT_EQ(window_->normalRect(), window_->windowRect());
    EXPECT_GT(system_->workArea().width(), 0);
    EXPECT_GT(system_->workArea().height(), 0);
}

TEST_F(WindowFixture, KeysBecomeKeyMessagesAndFeedTheKeyStateTable) {
    messages_.clear();
    pushKey(true, SDLK_a, SDL_SCANCODE_A);
    pushKey(true, SDLK_a, SDL_SCANCODE_A, true);
    pushKey(true, SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
    // Tab yields a Char as well as a KeyDown with no text event pushed. The letter a yields no
    // Char here, because its text comes through SDL_TEXTINPUT.
    pushKey(true, SDLK_TAB, SDL_SCANCODE_TAB);
    EXPECT_FALSE(drain());
    EXPECT_EQ(ids(), (std::vector<MessageId>{MessageId::KeyDown, MessageId::KeyDown, MessageId::KeyDown,
                                              MessageId::KeyDown, MessageId::Char}));
    EXPECT_EQ(messages_[0].key, 0x41u);
    EXPECT_FALSE(messages_[0].repeat);
    EXPECT_TRUE(messages_[1].repeat);
    EXPECT_EQ(messages_[2].key, wnd::vk::kShift);  // the message carries the shared code
    EXPECT_EQ(messages_[4].character, U'\t');
    EXPECT_EQ(system_->asyncKeyState(0x41), 0x8000);
    // The table keeps the left key, so both the left and the shared code read down, although the
    // message itself carried the shared one.
    EXPECT_EQ(system_->asyncKeyState(wnd::vk::kShift), 0x8000);
    EXPECT_EQ(system_->asyncKeyState(wnd::vk::kLeftShift), 0x8000);
    EXPECT_EQ(system_->asyncKeyState(wnd::vk::kRightShift), 0);

    messages_.clear();
    pushKey(false, SDLK_a, SDL_SCANCODE_A);
    // While Alt is held, keys arrive as system keys, including x and the release of Alt itself.
    // F10 is pushed after Alt is up and is still a system key on its own.
    pushKey(true, SDLK_LALT, SDL_SCANCODE_LALT);
    pushKey(true, SDLK_x, SDL_SCANCODE_X);
    pushKey(false, SDLK_LALT, SDL_SCANCODE_LALT);
    pushKey(true, SDLK_F10, SDL_SCANCODE_F10);
    drain();
    EXPECT_EQ(ids(), (std::vector<MessageId>{MessageId::KeyUp, MessageId::SysKeyDown, MessageId::SysKeyDown,
                                              MessageId::SysKeyUp, MessageId::SysKeyDown}));
    EXPECT_EQ(messages_[1].key, wnd::vk::kAlt);
    EXPECT_EQ(system_->asyncKeyState(0x41), 0);
    EXPECT_EQ(system_->asyncKeyState(wnd::vk::kAlt), 0);

    messages_.clear();
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // Three bytes of UTF-8 but two characters: C3 A9 decodes to (3 << 6) | 0x29 = 0xE9. One text
    // event must therefore give one Char per code point, not per byte.
    std::strcpy(text.text.text, "a\xC3\xA9");
    SDL_PushEvent(&text);
    drain();
    ASSERT_EQ(ids(), (std::vector<MessageId>{MessageId::Char, MessageId::Char}));
    EXPECT_EQ(messages_[0].character, U'a');
    EXPECT_EQ(messages_[1].character, U'\u00e9');
}

TEST_F(WindowFixture, LosingTheFocusReleasesEveryKey) {
    pushKey(true, SDLK_LEFT, SDL_SCANCODE_LEFT);
    // Mouse buttons live in the same key state as keys, so they must be released along with them.
    pushButton(true, SDL_BUTTON_LEFT, 1, 5, 5);
    drain();
    ASSERT_EQ(system_->asyncKeyState(wnd::vk::kLeft), 0x8000);
    ASSERT_EQ(system_->asyncKeyState(wnd::vk::kLeftButton), 0x8000);
    messages_.clear();
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // A repeated loss must add no second message: three events give two Activate messages, one
    // inactive and one active. The keys stay up after the focus returns, since no new press was
    // seen.
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    pushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    drain();
    ASSERT_EQ(ids(), (std::vector<MessageId>{MessageId::Activate, MessageId::Activate}));
    EXPECT_FALSE(messages_[0].active);
    EXPECT_TRUE(messages_[1].active);
    EXPECT_EQ(system_->asyncKeyState(wnd::vk::kLeft), 0);
    EXPECT_EQ(system_->asyncKeyState(wnd::vk::kLeftButton), 0);
}

TEST_F(WindowFixture, CloseRequestsNeverQuitByThemselves) {
    messages_.clear();
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // SDL may report a close as an application quit or as a window event; both must become a Close
    // that the procedure can refuse.
    SDL_PushEvent(&quit);
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    EXPECT_FALSE(drain());
    EXPECT_EQ(ids(), (std::vector<MessageId>{MessageId::Close, MessageId::Close}));
    EXPECT_TRUE(window_->isAlive());

    // Left to the default handling, a close destroys the window; the procedure's quit ends the
    // drain at once and what follows stays queued.
    keepOnClose_ = false;
    messages_.clear();
    pushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    // Queued behind the close to show where the drain stops. If the pump went on after the quit,
    // this key would be gone when the queue is peeked at below.
    pushKey(true, SDLK_b, SDL_SCANCODE_B);
    int code = 0;
    EXPECT_TRUE(drain(&code));
    EXPECT_EQ(code, 7);
    EXPECT_EQ(ids(), (std::vector<MessageId>{MessageId::Close, MessageId::Destroy}));
    EXPECT_FALSE(window_->isAlive());
    // Peeks without removing, so the key is still there for the next drain.
    EXPECT_EQ(SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_KEYDOWN, SDL_KEYDOWN), 1);
    EXPECT_FALSE(drain());  // the quit is reported once; the key has no window any more
    // Still just Close and Destroy: the second drain took the key without delivering it to the
    // destroyed window.
    EXPECT_EQ(messages_.size(), 2u);
}

TEST_F(WindowFixture, PointerMessagesCarryClientPositions) {
    messages_.clear();
    pushMotion(10, 20);
    pushButton(true, SDL_BUTTON_LEFT, 1, 11, 21);
    pushButton(false, SDL_BUTTON_LEFT, 1, 11, 21);
    // A click count of 2 turns this press into a double click message in place of a plain button
    // down.
    pushButton(true, SDL_BUTTON_LEFT, 2, 11, 21);
    pushButton(true, SDL_BUTTON_RIGHT, 1, 12, 22);
    pushButton(true, SDL_BUTTON_X2, 1, 12, 22);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = -2;
    wheel.wheel.mouseX = 30;
    wheel.wheel.mouseY = 40;
    SDL_PushEvent(&wheel);
    // SDL_PushEvent copies the event, so the same struct can be changed and pushed again. The
    // position stays at 30, 40.
    wheel.wheel.y = 1;
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_PushEvent(&wheel);
    drain();
    // The motion brings a SetCursor ahead of its MouseMove; the button presses bring none. The
    // indexes below count on that, with the wheel messages at 7 and 8.
    ASSERT_EQ(ids(), (std::vector<MessageId>{MessageId::SetCursor, MessageId::MouseMove, MessageId::LeftButtonDown,
                                              MessageId::LeftButtonUp, MessageId::LeftButtonDoubleClick,
                                              MessageId::RightButtonDown, MessageId::ExtraButtonDown,
                                              MessageId::MouseWheel, MessageId::MouseWheel}));
    EXPECT_EQ(messages_[0].hitTest, wnd::kHitClient);
    EXPECT_EQ(messages_[1].x, 10);
    EXPECT_EQ(messages_[1].y, 20);
    EXPECT_EQ(messages_[5].x, 12);
    // Extra buttons share one message id, so the key field tells which was pressed: 2 for X2.
    EXPECT_EQ(messages_[6].key, 2u);
    // One wheel step is 120, so -2 gives -240. The flipped event reports +1, which is negated
    // before scaling and gives -120.
    EXPECT_EQ(messages_[7].wheelDelta, -240);
    EXPECT_EQ(messages_[7].x, 30);
    EXPECT_EQ(messages_[7].y, 40);
    EXPECT_EQ(messages_[8].wheelDelta, -120);
    EXPECT_EQ(system_->asyncKeyState(wnd::vk::kRightButton), 0x8000);
    EXPECT_EQ(system_->asyncKeyState(wnd::vk::kExtraButton2), 0x8000);
    EXPECT_EQ(system_->currentCursor(), 0u);  // the unhandled SetCursor showed the arrow

    // A leave is reported only when asked for, and once.
    messages_.clear();
    pushWindowEvent(SDL_WINDOWEVENT_LEAVE);
    drain();
    EXPECT_TRUE(messages_.empty());
    // Arms a single report: the first leave uses it up, and the second of the two pushed below
    // stays silent.
    window_->trackMouseLeave();
    pushWindowEvent(SDL_WINDOWEVENT_LEAVE);
    pushWindowEvent(SDL_WINDOWEVENT_LEAVE);
    drain();
    EXPECT_EQ(ids(), (std::vector<MessageId>{MessageId::MouseLeave}));
}

TEST_F(WindowFixture, DroppedFilesArriveAsEnterAndDrop) {
    // Drop events carry no position, so the drop takes the pointer's last one. This motion also
    // produces SetCursor and MouseMove, which is why the drag messages start at index 2.
    pushMotion(100, 50);
    pushDrop(SDL_DROPBEGIN);
    pushDrop(SDL_DROPFILE, "/tmp/one.png");
    pushDrop(SDL_DROPFILE, "/tmp/two words.txt");
    // The files are gathered until the drop completes, so two files give one DragEnter and one
    // Drop, each with the full list in order.
    pushDrop(SDL_DROPCOMPLETE);
    messages_.clear();
    drain();
    std::vector<MessageId> got = ids();
    ASSERT_EQ(got.size(), 4u);
    EXPECT_EQ(got[2], MessageId::DragEnter);
    EXPECT_EQ(got[3], MessageId::Drop);
    for (int i : {2, 3}) {
        EXPECT_EQ(messages_[i].x, 100);
        EXPECT_EQ(messages_[i].y, 50);
        EXPECT_EQ(messages_[i].files, (std::vector<std::string>{"/tmp/one.png", "/tmp/two words.txt"}));
    }
    // A file dropped without a begin is a drop of its own.
    messages_.clear();
    pushDrop(SDL_DROPFILE, "/tmp/three");
    drain();
    ASSERT_EQ(ids(), (std::vector<MessageId>{MessageId::DragEnter, MessageId::Drop}));
    EXPECT_EQ(messages_[1].files, (std::vector<std::string>{"/tmp/three"}));
}

// The client area shrinks to zero while minimised, so code that divides by its size must expect
// that. Restoring brings back the 640 width, and the normal rectangle is unchanged by the round
// trip.
TEST_F(WindowFixture, MinimisingReportsAZeroClientSize) {
    messages_.clear();
    pushWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    drain();
    ASSERT_EQ(ids(), (std::vector<MessageId>{MessageId::Size}));
    EXPECT_EQ(messages_[0].sizeKind, wnd::SizeKind::Minimized);
    EXPECT_EQ(messages_[0].width, 0);
    EXPECT_EQ(window_->clientRect().width(), 0);
    EXPECT_TRUE(window_->isMinimized());
    messages_.clear();
    pushWindowEvent(SDL_WINDOWEVENT_RESTORED);
    drain();
    ASSERT_EQ(ids(), (std::vector<MessageId>{MessageId::Size}));
    EXPECT_EQ(messages_[0].sizeKind, wnd::SizeKind::Restored);
    EXPECT_EQ(messages_[0].width, 640);
    EXPECT_EQ(window_->normalRect(), (wnd::WindowRect{40, 30, 680, 510}));
}

TEST_F(WindowFixture, MovingAndFullScreenReportTheSizeAtOnceAndKeepTheWindowedPlacement) {
    messages_.clear();
    // Delivers its messages before returning, with no drain in between. Edges again: 1378 - 100 =
    // 1278 wide and 780 - 60 = 720 high.
    window_->setWindowPos({100, 60, 1378, 780});
    ASSERT_EQ(ids(), (std::vector<MessageId>{MessageId::Size, MessageId::Move}));
    EXPECT_EQ(messages_[0].width, 1278);
    EXPECT_EQ(messages_[0].height, 720);
    EXPECT_EQ(window_->normalRect(), (wnd::WindowRect{100, 60, 1378, 780}));
    drain();  // SDL's own reports of the same change add nothing

    messages_.clear();
    window_->setFullScreen(true);
    EXPECT_TRUE(window_->isFullScreen());
    drain();
    ASSERT_FALSE(messages_.empty());
    EXPECT_EQ(messages_[0].id, MessageId::Size);
    wnd::WindowRect area = window_->clientRect();
    EXPECT_NE(area.width(), 1278);  // the display's size
    // The normal rectangle keeps the windowed placement during full screen; it is what leaving
    // full screen must return to.
    EXPECT_EQ(window_->normalRect(), (wnd::WindowRect{100, 60, 1378, 780}));

    window_->setFullScreen(false);
    EXPECT_FALSE(window_->isFullScreen()) << SDL_GetError();
    // Checked both before and after the drain, because SDL's queued reports from the mode change
    // must not overwrite the restored size with an older one.
    EXPECT_EQ(window_->clientRect(), (wnd::WindowRect{0, 0, 1278, 720}));
    drain();
    EXPECT_EQ(window_->clientRect(), (wnd::WindowRect{0, 0, 1278, 720}));
    EXPECT_EQ(window_->windowRect(), (wnd::WindowRect{100, 60, 1378, 780}));
    // Searches backwards, since the switch may report several sizes and only the final one has to
    // be the windowed width.
    auto lastSize = std::find_if(messages_.rbegin(), messages_.rend(),
                                 [](const WindowMessage& m) { return m.id == MessageId::Size; });
    ASSERT_NE(lastSize, messages_.rend());
    EXPECT_EQ(lastSize->width, 1278);
}

TEST_F(WindowFixture, EventsNoWindowTakesGoToTheObserver) {
    std::vector<Uint32> seen;
    system_->setOtherEventObserver([&](const SDL_Event& e) { seen.push_back(e.type); });
    SDL_Event reset{};
    reset.type = SDL_RENDER_TARGETS_RESET;
    SDL_PushEvent(&reset);
    pushKey(true, SDLK_c, SDL_SCANCODE_C);
    messages_.clear();
    drain();
    // The key that the window took must be missing here, just as the render event must be missing
    // from the window's messages.
    EXPECT_EQ(seen, (std::vector<Uint32>{SDL_RENDER_TARGETS_RESET}));
    EXPECT_EQ(ids(), (std::vector<MessageId>{MessageId::KeyDown}));
}

TEST_F(WindowFixture, IconsNeedOnePixelPerPlace) {
    EXPECT_TRUE(window_->setIcon(2, 2, {0xff000000u, 0xffffffffu, 0x80ff0000u, 0u}));
    // A 2 by 2 icon needs 4 pixels, so 3 are refused. The empty icon is refused too, although 0
    // pixels match 0 by 0.
    EXPECT_FALSE(window_->setIcon(2, 2, {0u, 0u, 0u}));
    EXPECT_FALSE(window_->setIcon(0, 0, {}));
}

TEST_F(WindowFixture, CursorsAndTheirDisplayCount) {
    system_->setSystemCursor(6);
    EXPECT_EQ(system_->currentCursor(), 6u);
    system_->setSystemCursor(8);
    // Cursor 8 is not accepted, and a refused request leaves the earlier cursor in place.
    EXPECT_EQ(system_->currentCursor(), 6u);
    // The result is a running count that starts at 0: hiding takes it to -1 and showing brings it
    // back to 0.
    EXPECT_EQ(system_->showCursor(false), -1);
    EXPECT_EQ(system_->showCursor(true), 0);
}

} // namespace

namespace {

// The main loop's wait between frames: a message that arrives ends it (it stays queued for the
// drain), and without one the wait runs out.
TEST_F(WindowFixture, WaitingForAnEventEndsWhenOneArrivesAndLeavesItQueued) {
    int code = 0;
    // Empties what the window's creation left in the queue; a leftover event would end the first
    // wait early and break the expectation that it runs out.
    system_->drainMessages(code);
    EXPECT_FALSE(wnd::WindowSystem::waitForEvent(5));
    std::thread pusher([] {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        SDL_Event event{};
        event.type = SDL_QUIT;
        SDL_PushEvent(&event);
    });
    // An EXPECT rather than an ASSERT: returning from the test here would destroy a thread not yet
    // joined, which terminates the program.
    EXPECT_TRUE(wnd::WindowSystem::waitForEvent(30000));
    pusher.join();
    keepOnClose_ = true;
    messages_.clear();
    system_->drainMessages(code);
    ASSERT_FALSE(messages_.empty());
    // Looks at the last message, as others may arrive ahead of the Close.
    EXPECT_EQ(messages_.back().id, MessageId::Close);
}

} // namespace
