// The real program under an X server: its window opens with the configured client size at its
// stored placement, and a close request from the window manager asks the close question:
// "No" goes on, "Yes" ends the program cleanly.
#include "tests/support/x11/X11Display.h"

#include "platform/gpu/Surface.h"
#include "tests/support/GameProcess.h"
#include "tests/support/golden/GoldenImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>
#include <fstream>
#include <signal.h>
#include <thread>

namespace {

// The window once it is mapped and its placement and size have settled: the program moves and
// sizes it after mapping, so one sighting on a loaded machine can still show the first geometry.
bool waitForWindow(X11WindowInfo& info) {
    X11WindowInfo last{};
    bool seen = false;
    // Generous: on a machine busy with builds the program may take many seconds to map its window.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (std::chrono::steady_clock::now() < deadline) {
        X11WindowInfo now{};
        if (findX11Window("Qor", now)) {
            if (seen && now.window == last.window && now.x == last.x && now.y == last.y && now.width == last.width &&
                now.height == last.height) {
                info = now;
                return true;
            }
            last = now;
            seen = true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return false;
}

TEST(GameX11, OpensAtItsPlacementWithTheConfiguredSizeAsksOnCloseAndEndsOnYesWritingThePlacement) {
    GameFolder folder(QOR_GAME_BINARY);
    std::ofstream(folder.bin() / "game.registry") << "WinPosX=120\nWinPosY=90\nWinWidth=800\nWinHeight=600\n";

    GameProcess game(folder.game());
    X11WindowInfo info{};
    ASSERT_TRUE(waitForWindow(info));
    EXPECT_EQ(info.width, 1278);
    EXPECT_EQ(info.height, 720);
    // The game's set-up asks for the configured client size once more, which centres the window
    // on the work area: the placement written at the end is that one.

    // A close request asks first; "No" (Enter on the focused first button) keeps the game running.
    ASSERT_TRUE(sendX11DeleteWindow(info.window));
    EXPECT_EQ(game.waitForExit(std::chrono::seconds(1)), -1);
    // The question as drawn: the box and its shadow around the centre of the picture.
    // The question opens during a frame and its glyphs come from the font engine, so on a busy
    // machine the first grabs may still show the screen behind it: grab until it is there, then
    // once more after a few frames, when every glyph of the box has been uploaded.
    const int boxWidth = 680, boxHeight = 260;
    gpu::Surface picture(gpu::Format::X8R8G8B8, boxWidth, boxHeight);
    auto grabQuestion = [&]() {
        std::vector<uint32_t> pixels;
        if (!grabX11Region(info.window, info.width / 2 - boxWidth / 2, info.height / 2 - boxHeight / 2, boxWidth,
                           boxHeight, pixels)) {
            return false;
        }
        for (int row = 0; row < boxHeight; ++row) {
            std::memcpy(picture.row(static_cast<uint32_t>(row)), pixels.data() + static_cast<size_t>(row) * boxWidth,
                        static_cast<size_t>(boxWidth) * 4);
        }
        return std::any_of(pixels.begin(), pixels.end(), [&](uint32_t p) { return p != pixels.front(); });
    };
    auto waitForQuestion = [&](bool shown) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        while (grabQuestion() != shown && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    };
    waitForQuestion(true);
    grabQuestion();
    EXPECT_TRUE(matchesGoldenImage("engine/app", "close_question", picture));
    ASSERT_TRUE(sendX11Return(info.window));
    waitForQuestion(false);
    EXPECT_EQ(game.waitForExit(std::chrono::seconds(1)), -1);

    // Asked again, "Yes" (right of the centre near the box's bottom) ends it with status 0.
    ASSERT_TRUE(sendX11DeleteWindow(info.window));
    waitForQuestion(true);
    EXPECT_EQ(game.waitForExit(std::chrono::seconds(1)), -1);
    ASSERT_TRUE(sendX11LeftClick(info.window, info.width / 2 + 67, info.height / 2 + 51));
    EXPECT_EQ(game.waitForExit(std::chrono::seconds(20)), 0);

    const std::string placement = folder.readText("game.registry");
    EXPECT_EQ(placement.find("WinPosX=120"), std::string::npos) << placement;
    EXPECT_NE(placement.find("WinWidth=1278"), std::string::npos) << placement;
    const std::string settings = folder.readText("config.ini");
    EXPECT_NE(settings.find("[Display]"), std::string::npos) << settings;
    EXPECT_NE(settings.find("Resolution="), std::string::npos) << settings;
}

// A terminate signal ends the program as "Yes" does, without asking: status 0, the placement and
// the settings written. A second signal during the teardown changes nothing.
TEST(GameX11, TerminateSignalsEndItCleanlyWithoutAsking) {
    for (int signalNumber : {SIGTERM, SIGINT}) {
        GameFolder folder(QOR_GAME_BINARY);
        std::ofstream(folder.bin() / "game.registry") << "WinPosX=200\nWinPosY=100\nWinWidth=800\nWinHeight=600\n";
        GameProcess game(folder.game());
        X11WindowInfo info{};
        ASSERT_TRUE(waitForWindow(info)) << signalNumber;
        game.send(signalNumber);
        game.send(signalNumber);
        EXPECT_EQ(game.waitForExit(std::chrono::seconds(20)), 0) << signalNumber;
        const std::string placement = folder.readText("game.registry");
        EXPECT_NE(placement.find("WinPosX="), std::string::npos) << placement;
        EXPECT_NE(placement.find("WinWidth=1278"), std::string::npos) << placement;
        EXPECT_NE(folder.readText("config.ini").find("[Display]"), std::string::npos) << signalNumber;
    }
}

} // namespace
