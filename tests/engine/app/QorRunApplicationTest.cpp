// The whole program without a display: start-up, frames paced by virtual clocks, the frame
// window's messages and the teardown.
#include "AppTestSupport.h"

#include "engine/storage/QorDataPaths.h"
#include "engine/app/QorAppServices.h"
#include "engine/app/QorEngineSingletons.h"
#include "engine/app/QorInputEvents.h"
#include "engine/app/QorRunApplication.h"
#include "engine/app/QorSApplication.h"
#include "engine/app/QorSCursor.h"
#include "engine/app/QorSDirectInput.h"
#include "engine/app/QorSFrameWindow.h"
#include "engine/app/QorSInputEng.h"
#include "engine/core/QorPlatformGlobals.h"
#include "engine/core/QorSingleton.h"
#include "platform/os/RegistryStore.h"
#include "platform/os/TerminateSignal.h"
#include "platform/window/NativeWindow.h"
#include "platform/window/VirtualKey.h"
#include "platform/window/WindowSystem.h"
#include "platform/window/WindowMessage.h"
#include "tests/support/TempFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/render/QorGraD3D11.h"
#include "platform/d3d11/Resources.h"
#include "platform/gpu/Surface.h"

#include <cmath>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

struct Msg {
    wnd::MessageId id;
    uint32_t key = 0;
    wnd::SizeKind sizeKind = wnd::SizeKind::Restored;
    int32_t width = 0, height = 0, x = 0, y = 0, wheelDelta = 0;
    std::vector<std::string> files = {};
    uint32_t hitTest = 0;
    operator wnd::WindowMessage() const {
        wnd::WindowMessage message;
        message.id = id;
        message.key = key;
        message.sizeKind = sizeKind;
        message.width = width;
        message.height = height;
        message.x = x;
        message.y = y;
        message.wheelDelta = wheelDelta;
        message.files = files;
        message.hitTest = hitTest;
        return message;
    }
};

// The program's folder: the executable's folder "bin" inside a fresh temporary folder, with the
// data tree beside it.
class ProgramFolder : public TempFolder {
public:
    ProgramFolder() : TempFolder("qor_run") {
        fs::create_directories(path() / "bin");
        fs::create_directories(path() / "DataHash");
    }
};

class RunTest : public testing::Test {
protected:
    void start(bool withCounter = false, int32_t selector = -1) {
        options.backEndSelector = selector;
        options.moduleFilePath = (folder.path() / "bin" / "game").string();
        options.workingDirectory = folder.path().string();
        options.useSystemClocks = false;
        options.installSignalHandlers = false;
        options.counter = withCounter ? &counter : nullptr;
        options.milliseconds = &millis;
        setPlatformGlobals();
        // The recording engine takes the graphics step of the start-up, unless the test switch
        // asks for a back end of the program's own.
        if (selector < 0) makeRecordingEngine(&executed);
        startApplication(state, options);
        ASSERT_NE(QorSFrameWindow::instance()->getImpl().getWindow(), nullptr);
    }
    void TearDown() override {
        teardownApplication(state);
        EXPECT_EQ(QorSingletonBase::registryCount(), 0u);
        EXPECT_EQ(QorSApplication::instance(), nullptr);
        EXPECT_EQ(QorSFrameWindow::instance(), nullptr);
        EXPECT_EQ(QorSDirectInput::instance(), nullptr);
        EXPECT_EQ(state.timer, nullptr);
    }
    QorSFrameWindow::QorImpl& frame() { return QorSFrameWindow::instance()->getImpl(); }
    wnd::NativeWindow& window() { return *frame().getWindow(); }
    std::vector<QorPointerEvent> pointerEvents() {
        std::vector<QorPointerEvent> pointer;
        std::vector<QorTextEvent> text;
        std::vector<QorKeyEvent> keys;
        QorSInputEng::instance()->takeEvents(pointer, text, keys);
        return pointer;
    }

    ProgramFolder folder;
    QorRunOptions options;
    QorRunState state;
    FakeMilliseconds millis;
    FakeCounter counter;
    std::vector<uint32_t> executed;
};

TEST_F(RunTest, StartUpPresentsTheFirstFrameAndFramesFollowOnTheMillisecondClock) {
    start();
    EXPECT_FALSE(state.timer->usesCounter());
    ASSERT_GE(executed.size(), 4u);
    EXPECT_NE(std::find(executed.begin(), executed.end(), QorGraCmd::kInit), executed.end());
    EXPECT_NE(QorSDirectInput::instance(), nullptr);
    EXPECT_EQ(getExecutableFolderPath(), (folder.path() / "bin").string());
    // 16 ms is not more than a sixtieth of a second; 17 ms is.
    millis.now += 16;
    ASSERT_TRUE(runLoopPass(state));
    EXPECT_EQ(state.framesRun, 0u);
    millis.now += 1;
    ASSERT_TRUE(runLoopPass(state));
    EXPECT_EQ(state.framesRun, 1u);
    // A late frame is one frame: the schedule restarts, nothing is made up.
    millis.now += 100;
    ASSERT_TRUE(runLoopPass(state));
    ASSERT_TRUE(runLoopPass(state));
    ASSERT_TRUE(runLoopPass(state));
    EXPECT_EQ(state.framesRun, 2u);
    millis.now += 17;
    ASSERT_TRUE(runLoopPass(state));
    EXPECT_EQ(state.framesRun, 3u);
}

// Without a data tree nothing of the game could be read: nothing starts and the run has ended
// with its failure status, before any window opens.
TEST_F(RunTest, WithoutADataTreeTheStartUpEndsTheRunWithTheFailureStatusAndOpensNothing) {
    fs::remove(folder.path() / "DataHash");
    options.moduleFilePath = (folder.path() / "bin" / "game").string();
    options.workingDirectory = folder.path().string();
    options.useSystemClocks = false;
    options.installSignalHandlers = false;
    options.milliseconds = &millis;
    startApplication(state, options);
    EXPECT_TRUE(state.ended);
    EXPECT_EQ(state.exitCode, kExitNoDataTree);
    EXPECT_EQ(QorSFrameWindow::instance(), nullptr);
    EXPECT_EQ(QorSingletonBase::registryCount(), 0u);
    EXPECT_FALSE(runLoopPass(state));
}

// The switch selects the render-thread back end: the first frame starts its thread, and every
// frame waits until its list has been consumed, so its picture has been presented on return.
TEST_F(RunTest, TheTestSwitchRunsTheFramesOnTheRenderThreadEachConsumedBeforeItReturns) {
    start(false, 1);
    auto* backEnd = dynamic_cast<QorSGraEng::QorImplDX11*>(QorSGraEng::instance()->getBackEnd());
    ASSERT_NE(backEnd, nullptr);
    EXPECT_FALSE(backEnd->isRenderThread());
    // The first frame does not wait for its list.
    QorSGraEng::instance()->getHandOver().consumedEvent.wait();
    ASSERT_NE(backEnd->getSwapChain(), nullptr);
    EXPECT_EQ(backEnd->getSwapChain()->presentCount(), 1u);
    for (unsigned frame = 1; frame <= 3; ++frame) {
        millis.now += 17;
        ASSERT_TRUE(runLoopPass(state));
        EXPECT_EQ(state.framesRun, frame);
        EXPECT_TRUE(QorSGraEng::instance()->getHandOver().consumedEvent.isSet());
        EXPECT_EQ(backEnd->getSwapChain()->presentCount(), frame + 1);
    }
}

TEST_F(RunTest, OnTheCounterAFrameNeedsStrictlyMoreThanThePeriodAndAWakeUpsLatenessKeepsTheSchedule) {
    start(true);
    EXPECT_TRUE(state.timer->usesCounter());
    const auto passTo = [&](int64_t ticks, unsigned frames) {
        counter.now += ticks;
        EXPECT_TRUE(runLoopPass(state));
        EXPECT_EQ(state.framesRun, frames) << "after " << ticks << " more ticks";
    };
    passTo(100, 0);  // exactly 1/60 s at 6000 ticks a second
    passTo(1, 1);
    // That frame was a tick late: the next is due a tick sooner.
    passTo(99, 1);
    passTo(1, 2);
    // 20 ticks (3.3 ms) late is a slow frame: the schedule restarts.
    passTo(120, 3);
    passTo(100, 3);
    passTo(1, 4);
}

// Follows the virtual counter: each wait moves it on by what was asked, rounded up to a tick.
class FakeSleeper : public QorLoopSleeper {
public:
    explicit FakeSleeper(FakeCounter& counter) : counter_(counter) {}
    void waitForMessages(double seconds) override { advance('w', seconds); }
    void sleepPrecisely(double seconds) override { advance('s', seconds); }
    std::string kinds;
    double slept = 0;

private:
    void advance(char kind, double seconds) {
        kinds += kind;
        slept += seconds;
        counter_.now += static_cast<int64_t>(std::ceil(seconds * double(counter_.ticksPerSecond)));
    }
    FakeCounter& counter_;
};

TEST_F(RunTest, APassNotYetDueSleepsUntilTheFrameIsDueListeningForMessagesMostOfTheWay) {
    FakeSleeper sleeper(counter);
    options.sleeper = &sleeper;
    start(true);
    counter.now += 40; // 60 ticks (10 ms) before the frame is due
    ASSERT_TRUE(runLoopPass(state));
    ASSERT_TRUE(runLoopPass(state));
    EXPECT_EQ(state.framesRun, 0u);
    EXPECT_EQ(sleeper.kinds, "ws");
    EXPECT_NEAR(sleeper.slept, 0.010, 0.0002);
    ASSERT_TRUE(runLoopPass(state));
    EXPECT_EQ(state.framesRun, 1u);
    EXPECT_EQ(sleeper.kinds, "ws"); // a due pass does not wait
    // A frame exactly at the period is not due yet: the short sleep carries it past. (The first
    // frame woke a tick late, which the schedule keeps.)
    counter.now += 99;
    ASSERT_TRUE(runLoopPass(state));
    ASSERT_TRUE(runLoopPass(state));
    EXPECT_EQ(state.framesRun, 2u);
    EXPECT_EQ(sleeper.kinds, "wss");
}

// The device draws straight into the window surface's memory; the window's end gives the back
// buffer its pixels back before SDL frees that memory, here on the render thread's back end
// (the sanitizers see any later touch of the freed surface, in the teardown too).
TEST_F(RunTest, TheProgramsCloseRequestTakesTheBackBufferOutOfTheWindowBeforeTheWindowGoes) {
    start(false, 1);
    auto* backEnd = dynamic_cast<QorSGraEng::QorImplDX11*>(QorSGraEng::instance()->getBackEnd());
    ASSERT_NE(backEnd, nullptr);
    millis.now += 17;
    ASSERT_TRUE(runLoopPass(state));
    ASSERT_NE(backEnd->getSwapChain(), nullptr);
    std::shared_ptr<d3d11::Texture2D> buffer;
    ASSERT_EQ(backEnd->getSwapChain()->getBuffer(0, &buffer), d3d11::Result::Ok);
    const std::shared_ptr<gpu::Surface> picture = buffer->image();
    ASSERT_NE(picture->loan(), nullptr) << "the window surface path lends its memory to the back buffer";
    const uint32_t shown = picture->pixel(0, 0);

    QorSFrameWindow::instance()->requestClose();
    EXPECT_EQ(picture->loan(), nullptr);
    EXPECT_EQ(picture->pixel(0, 0), shown);
    millis.now += 17;
    EXPECT_FALSE(runLoopPass(state));
}

TEST_F(RunTest, CloseRequestAsksFirstNoGoesOnAndYesEndsWithStatusZeroWritingThePlacement) {
    start();
    const int32_t width = window().clientRect().width();
    const int32_t height = window().clientRect().height();
    commandLogBackEnd().displayWidth = static_cast<uint32_t>(width);
    commandLogBackEnd().displayHeight = static_cast<uint32_t>(height);
    const auto pass = [&] {
        millis.now += 17;
        return runLoopPass(state);
    };
    window().send(Msg{.id = wnd::MessageId::Close});
    ASSERT_TRUE(pass());
    EXPECT_TRUE(QorAppServices::isCloseQuestionOpen());
    // Enter answers with the focused first button, "No": the program goes on.
    window().send(Msg{.id = wnd::MessageId::KeyDown, .key = wnd::vk::kEnter});
    ASSERT_TRUE(pass());
    ASSERT_TRUE(pass());
    EXPECT_FALSE(QorAppServices::isCloseQuestionOpen());

    window().send(Msg{.id = wnd::MessageId::Close});
    ASSERT_TRUE(pass());
    // "Yes" sits right of the centre near the box's bottom (a 600 x 167 box in the middle).
    const int32_t x = width / 2 + 67, y = height / 2 + 51;
    window().send(Msg{.id = wnd::MessageId::MouseMove, .x = x, .y = y});
    window().send(Msg{.id = wnd::MessageId::LeftButtonDown, .x = x, .y = y});
    window().send(Msg{.id = wnd::MessageId::LeftButtonUp, .x = x, .y = y});
    bool running = pass();
    if (running) running = pass();
    EXPECT_FALSE(running);
    EXPECT_EQ(state.exitCode, 0);
    os::RegistryStore store(os::RegistryStore::fileBeside(folder.path() / "bin" / "game"));
    ASSERT_TRUE(store.open());
    EXPECT_TRUE(store.queryDword("WinPosX").has_value());
    EXPECT_TRUE(store.queryDword("WinHeight").has_value());
    // The box went with the application: a program started again in the same process asks anew.
    teardownApplication(state);
    EXPECT_FALSE(QorAppServices::isCloseQuestionOpen());
}

TEST_F(RunTest, ATerminateSignalEndsAfterThePassWithoutAskingAndASecondOneChangesNothing) {
    start();
    os::installTerminateSignalHandlers();
    millis.now += 17;
    ASSERT_TRUE(runLoopPass(state));
    std::raise(SIGHUP);
    millis.now += 17;
    EXPECT_FALSE(runLoopPass(state));
    EXPECT_EQ(state.framesRun, 2u); // the pass that saw the signal still ran its frame
    EXPECT_FALSE(QorAppServices::isCloseQuestionOpen());
    EXPECT_EQ(state.exitCode, 0);
    os::RegistryStore store(os::RegistryStore::fileBeside(folder.path() / "bin" / "game"));
    ASSERT_TRUE(store.open());
    EXPECT_TRUE(store.queryDword("WinWidth").has_value());
    std::raise(SIGTERM);
    teardownApplication(state);
    os::clearTerminateRequest();
}

TEST_F(RunTest, ClientSizeComesFromTheConfigurationAtTheStoredPosition) {
    {
        std::ofstream(folder.path() / "bin" / "config.ini") << "[Display]\nResolution=1\n";
        os::RegistryStore store(os::RegistryStore::fileBeside(folder.path() / "bin" / "game"));
        store.setDword("WinPosX", 40);
        store.setDword("WinPosY", 30);
        ASSERT_TRUE(store.save());
    }
    start();
    EXPECT_EQ(window().clientRect().width(), 852);
    EXPECT_EQ(window().clientRect().height(), 480);
}

// A requested client size is carried out at the next pass with the client area centred on a
// work-area-sized rectangle at the screen's origin; a window larger than the work area keeps
// its frame on the screen's top-left corner.
TEST_F(RunTest, ASizeRequestCentresTheClientAreaOnTheWorkArea) {
    start();
    const wnd::WindowRect work = frame().getWindowSystem()->workArea();
    ASSERT_GT(work.width(), 0);
    ASSERT_GT(work.height(), 0);
    struct Case {
        int32_t width, height;
    };
    const Case cases[] = {{426, 240}, {853, 481}, {work.width() + 200, work.height() + 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height);
        frame().requestedClientWidth = static_cast<uint16_t>(c.width);
        frame().requestedClientHeight = static_cast<uint16_t>(c.height);
        frame().sizeChangePending = true;
        millis.now += 17;
        ASSERT_TRUE(runLoopPass(state));
        EXPECT_FALSE(frame().sizeChangePending);
        EXPECT_EQ(window().clientRect().width(), c.width);
        EXPECT_EQ(window().clientRect().height(), c.height);
        const wnd::WindowRect outer = window().windowRect();
        const wnd::WindowRect frameOnly = window().adjustWindowRect({0, 0, c.width, c.height});
        EXPECT_EQ(outer.width(), frameOnly.width());
        EXPECT_EQ(outer.height(), frameOnly.height());
        // The client's left and top edges on the screen: the frame sits outside them.
        const int32_t clientLeft = outer.left - frameOnly.left;
        const int32_t clientTop = outer.top - frameOnly.top;
        if (c.width < work.width()) {
            EXPECT_EQ(clientLeft, work.width() / 2 - c.width / 2);
            EXPECT_EQ(clientTop, work.height() / 2 - c.height / 2);
        } else {
            EXPECT_EQ(outer.left, 0);
            EXPECT_EQ(outer.top, 0);
        }
    }
}

TEST_F(RunTest, ZeroClientSizeResetsNothingAndMinimisingIsPassedOn) {
    start();
    CommandLogBackEnd& backEnd = commandLogBackEnd();
    backEnd.resets.clear();
    window().send(Msg{.id = wnd::MessageId::Size, .sizeKind = wnd::SizeKind::Minimized, .width = 0, .height = 0});
    EXPECT_TRUE(backEnd.resets.empty());
    EXPECT_TRUE(QorSInputEng::instance()->isMinimized());
    window().send(Msg{.id = wnd::MessageId::Size, .width = 640, .height = 360});
    ASSERT_EQ(backEnd.resets.size(), 1u);
    EXPECT_EQ(backEnd.resets[0].width, 640u);
    EXPECT_EQ(backEnd.resets[0].windowed, 1);
    EXPECT_FALSE(QorSInputEng::instance()->isMinimized());
}

TEST_F(RunTest, PointerEventsInViewCoordinatesAndLeaveOutsideEveryView) {
    start();
    commandLogBackEnd().displayWidth = 640;
    commandLogBackEnd().displayHeight = 360;
    window().send(Msg{.id = wnd::MessageId::LeftButtonDown, .x = 320, .y = 180});
    window().send(Msg{.id = wnd::MessageId::MouseWheel, .x = 0, .y = 0, .wheelDelta = -120});
    window().send(Msg{.id = wnd::MessageId::MouseMove, .x = 330, .y = 170});
    window().send(Msg{.id = wnd::MessageId::MouseLeave});
    const std::vector<QorPointerEvent> events = pointerEvents();
    ASSERT_EQ(events.size(), 4u);
    EXPECT_EQ(events[0].kind, QorPointerEvent::LeftDown);
    EXPECT_EQ(events[0].position[0], 0.0f);
    EXPECT_EQ(events[0].position[1], 0.0f);
    EXPECT_EQ(events[1].kind, QorPointerEvent::Wheel);
    EXPECT_EQ(events[1].position[0], -320.0f);
    EXPECT_EQ(events[1].position[1], 180.0f);
    EXPECT_EQ(events[1].delta[1], -120.0f);
    EXPECT_EQ(events[2].delta[0], 10.0f);
    EXPECT_EQ(events[2].delta[1], 10.0f);
    EXPECT_EQ(events[3].kind, QorPointerEvent::Leave);
    EXPECT_LT(events[3].position[0], -100000.0f);
    EXPECT_LT(events[3].position[1], -100000.0f);
}

TEST_F(RunTest, DoubleClicksAndDroppedFilesReachTheEventsAsTheirOwnKinds) {
    start();
    commandLogBackEnd().displayWidth = 640;
    commandLogBackEnd().displayHeight = 360;
    window().send(Msg{.id = wnd::MessageId::LeftButtonDoubleClick, .x = 330, .y = 170});
    window().send(Msg{.id = wnd::MessageId::MiddleButtonDoubleClick, .x = 320, .y = 180});
    window().send(Msg{.id = wnd::MessageId::RightButtonDoubleClick, .x = 0, .y = 0});
    const std::vector<std::string> dropped = {"/tmp/first.png", "/tmp/second folder/b.txt"};
    window().send(Msg{.id = wnd::MessageId::DragEnter, .x = 320, .y = 180, .files = dropped});
    window().send(Msg{.id = wnd::MessageId::Drop, .x = 420, .y = 280, .files = dropped});
    const std::vector<QorPointerEvent> events = pointerEvents();
    ASSERT_EQ(events.size(), 5u);
    struct Expected { uint32_t kind; float x, y; size_t files; };
    const Expected expected[] = {{2, 10, 10, 0}, {5, 0, 0, 0}, {8, -320, 180, 0}, {11, 0, 0, 2}, {14, 100, -100, 2}};
    for (size_t i = 0; i < events.size(); ++i) {
        EXPECT_EQ(events[i].kind, expected[i].kind) << i;
        EXPECT_EQ(events[i].position[0], expected[i].x) << i;
        EXPECT_EQ(events[i].position[1], expected[i].y) << i;
        ASSERT_EQ(events[i].files.size(), expected[i].files) << i;
        for (size_t f = 0; f < expected[i].files; ++f) EXPECT_STREQ(events[i].files[f].getCStr(), dropped[f].c_str());
    }
}

TEST_F(RunTest, TheToolkitsCursorIsShownOverTheClientAreaAndTheFrameKeepsItsSizingCursors) {
    start();
    const wnd::WindowSystem& system = *frame().getWindowSystem();
    QorSCursor::instance()->setCursorIndex(6);
    constexpr uint32_t kClient = 1, kLeftBorder = 10, kTopBorder = 12;
    window().send(Msg{.id = wnd::MessageId::SetCursor, .hitTest = kClient});
    EXPECT_EQ(system.currentCursor(), 6u);
    window().send(Msg{.id = wnd::MessageId::SetCursor, .hitTest = kLeftBorder});
    EXPECT_EQ(system.currentCursor(), 2u);
    window().send(Msg{.id = wnd::MessageId::SetCursor, .hitTest = kTopBorder});
    EXPECT_EQ(system.currentCursor(), 4u);
    // The pointer left the toolkit's windows: the arrow, at once and at the next request.
    QorSCursor::instance()->showArrow();
    EXPECT_EQ(system.currentCursor(), 0u);
    QorSCursor::instance()->setCursorIndex(1);
    QorSCursor::instance()->showArrow();
    window().send(Msg{.id = wnd::MessageId::SetCursor, .hitTest = kClient});
    EXPECT_EQ(system.currentCursor(), 0u);
}

TEST_F(RunTest, KeysCarryTheSumOfModifiersAndPointersOnlyTheStrongestAndTextKeysGiveTextEvents) {
    start();
    wnd::KeyStateTable& keys = frame().getWindowSystem()->keys();
    keys.setDown(wnd::vk::kShift, true);
    keys.setDown(wnd::vk::kControl, true);
    window().send(Msg{.id = wnd::MessageId::KeyDown, .key = wnd::vk::kLeft});
    window().send(Msg{.id = wnd::MessageId::KeyDown, .key = wnd::vk::kShift});
    window().send(Msg{.id = wnd::MessageId::KeyDown, .key = wnd::vk::kBackspace});
    window().send(Msg{.id = wnd::MessageId::MouseMove, .x = 1, .y = 1});
    keys.setDown(wnd::vk::kShift, false);
    keys.setDown(wnd::vk::kControl, false);
    wnd::WindowMessage character;
    character.id = wnd::MessageId::Char;
    character.character = U'a';
    window().send(character);
    character.character = 13;  // Enter types nothing
    window().send(character);
    std::vector<QorPointerEvent> pointer;
    std::vector<QorTextEvent> text;
    std::vector<QorKeyEvent> keyEvents;
    QorSInputEng::instance()->takeEvents(pointer, text, keyEvents);
    ASSERT_EQ(keyEvents.size(), 2u);  // Shift itself queues no key event
    EXPECT_EQ(keyEvents[0].code, QorSInputEng::codeOfVirtualKey(wnd::vk::kLeft));
    EXPECT_EQ(keyEvents[0].modifiers, 3u);
    ASSERT_EQ(pointer.size(), 1u);
    EXPECT_EQ(pointer[0].modifiers, 2u);
    ASSERT_EQ(text.size(), 2u);
    EXPECT_EQ(text[0].type, QorTextEvent::Backspace);
    EXPECT_EQ(text[1].type, QorTextEvent::Characters);
    EXPECT_STREQ(text[1].text.getCStr(), "a");
}

TEST_F(RunTest, F11SwitchesAtTheNextPassAndTheWindowedPlacementIsKeptInFullScreen) {
    start();
    const wnd::WindowRect windowed = window().windowRect();
    window().send(Msg{.id = wnd::MessageId::KeyDown, .key = wnd::vk::kF11});
    EXPECT_TRUE(frame().currentWindowed);
    millis.now += 17;
    ASSERT_TRUE(runLoopPass(state));
    EXPECT_FALSE(frame().currentWindowed);
    ASSERT_FALSE(commandLogBackEnd().resets.empty());
    EXPECT_EQ(commandLogBackEnd().resets.back().windowed, 0);
    frame().saveWindowPlacement();
    os::RegistryStore store(os::RegistryStore::fileBeside(folder.path() / "bin" / "game"));
    ASSERT_TRUE(store.open());
    EXPECT_EQ(store.queryDword("WinWidth"), static_cast<uint32_t>(windowed.width()));
    EXPECT_EQ(store.queryDword("WinHeight"), static_cast<uint32_t>(windowed.height()));
    window().send(Msg{.id = wnd::MessageId::KeyDown, .key = wnd::vk::kF11});
    ASSERT_TRUE(runLoopPass(state));
    EXPECT_TRUE(frame().currentWindowed);
    EXPECT_EQ(window().windowRect(), windowed);
}

TEST(EntryTest, TheFolderAboveTheProgramBecomesTheWorkingDirectoryWhereverItStarted) {
    ProgramFolder folder;
    const fs::path start = fs::current_path();
    const std::string module = (folder.path() / "bin" / "game").string();
    for (const fs::path& from : {folder.path() / "bin", folder.path() / "DataHash", fs::path("/")}) {
        fs::current_path(from);
        EXPECT_TRUE(changeToProgramParentDirectory(module)) << from;
        EXPECT_EQ(fs::canonical(fs::current_path()), fs::canonical(folder.path())) << from;
    }
    fs::current_path(start);

    setPlatformGlobals();
    setupDataPaths(module, folder.path().string());
    EXPECT_EQ(getDataRootPath(), (folder.path() / "DataHash").string());
    EXPECT_TRUE(dataRootExists());
    EXPECT_EQ(getExecutableFolderPath(), (folder.path() / "bin").string());
    fs::remove(folder.path() / "DataHash");
    setupDataPaths(module, folder.path().string());
    EXPECT_EQ(getDataRootPath(), (folder.path() / "bin" / "DataHash").string());
    EXPECT_FALSE(dataRootExists());
    fs::create_directories(folder.path() / "bin" / "DataHash");
    EXPECT_TRUE(dataRootExists());
}

// The inode of a directory: what stays the same however the directory is reached.
ino_t inodeOf(const char* path) {
    struct stat status {};
    return ::stat(path, &status) == 0 ? status.st_ino : 0;
}

TEST(EntryTest, TheFolderIsReachedThroughAPathLongerThanAnyFixedBufferAndAFailureChangesNothing) {
    ProgramFolder folder;
    const fs::path start = fs::current_path();
    fs::current_path(folder.path());
    // Twenty-four levels of 200-character names: an absolute path of more than 4800 bytes.
    const std::string level(200, 'd');
    std::string module = folder.path().string();
    for (int depth = 0; depth < 24; ++depth) {
        ASSERT_EQ(::mkdir(level.c_str(), 0700), 0);
        ASSERT_EQ(::chdir(level.c_str()), 0);
        module += "/" + level;
    }
    const ino_t deepest = inodeOf(".");
    ASSERT_EQ(::mkdir("bin", 0700), 0);
    fs::current_path(folder.path());
    EXPECT_TRUE(changeToProgramParentDirectory(module + "/bin/game"));
    EXPECT_EQ(inodeOf("."), deepest);
    // Back out level by level: the whole path is too long for the file calls.
    ASSERT_EQ(::rmdir("bin"), 0);
    for (int depth = 0; depth < 24; ++depth) {
        ASSERT_EQ(::chdir(".."), 0);
        ASSERT_EQ(::rmdir(level.c_str()), 0);
    }

    // A folder that is not there, or a path that says nothing of where it is: no change.
    const ino_t here = inodeOf(".");
    EXPECT_FALSE(changeToProgramParentDirectory((folder.path() / "gone" / "bin" / "game").string()));
    EXPECT_EQ(inodeOf("."), here);
    EXPECT_FALSE(changeToProgramParentDirectory("bin/game"));
    EXPECT_EQ(inodeOf("."), here);
    fs::current_path(start);
}

TEST(EntryDeathTest, FatalSignalEndsTheProgramWithExitCodeOneWithoutRunningExitHandlers) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // The state is broken: nothing of the program may run on the way out.
    const auto noExitHandler = testing::Not(testing::HasSubstr("an exit handler ran"));
    for (int signalNumber : {SIGSEGV, SIGFPE, SIGABRT, SIGILL}) {
        EXPECT_EXIT(
            {
                std::atexit([] { std::fputs("an exit handler ran\n", stderr); });
                installFatalSignalHandlers();
                std::raise(signalNumber);
            },
            testing::ExitedWithCode(1), noExitHandler)
            << signalNumber;
    }
}

} // namespace
