// The real program without a display: the terminate signals end it as the close question's
// "Yes" does, with status 0 and its placement and settings written, and nothing is asked.
#include "tests/support/GameProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <signal.h>
#include <thread>

namespace {

TEST(GameSignal, EachTerminateSignalEndsTheProgramCleanly) {
    for (int signalNumber : {SIGTERM, SIGINT, SIGHUP}) {
        GameFolder folder(QOR_GAME_BINARY);
        GameProcess game(folder.game());
        ASSERT_TRUE(game.waitUntilCatching(signalNumber, std::chrono::seconds(30))) << signalNumber;
        // Let the loop run its first frames.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        EXPECT_EQ(game.waitForExit(std::chrono::milliseconds(0)), -1) << signalNumber;
        game.send(signalNumber);
        EXPECT_EQ(game.waitForExit(std::chrono::seconds(30)), 0) << signalNumber;
        EXPECT_NE(folder.readText("game.registry").find("WinWidth="), std::string::npos) << signalNumber;
        EXPECT_NE(folder.readText("config.ini").find("[Display]"), std::string::npos) << signalNumber;
    }
}

} // namespace
