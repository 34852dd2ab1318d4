// The real program without a display, started as a launcher or a terminal starts it: from any
// folder it works from the folder above its own, and without a data tree there it says so and
// ends with a failure status instead of waiting in a black window.
#include "engine/app/QorRunApplication.h"
#include "tests/support/GameProcess.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <signal.h>
#include <sstream>

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(GameStart, FromAnyFolderTheProgramWorksFromTheFolderAboveItsOwn) {
    TempFolder elsewhere("qor_start");
    for (const fs::path& start : {fs::path(), elsewhere.path(), fs::path("/")}) {
        GameFolder folder(QOR_GAME_BINARY);
        GameProcess game(folder.game(), start);
        ASSERT_TRUE(game.waitUntilCatching(SIGTERM, std::chrono::seconds(30))) << start;
        EXPECT_EQ(fs::canonical(game.workingDirectory()), fs::canonical(folder.root())) << start;
        game.send(SIGTERM);
        EXPECT_EQ(game.waitForExit(std::chrono::seconds(30)), 0) << start;
    }
}

TEST(GameStart, WithoutADataTreeTheProgramSaysSoAndFails) {
    TempFolder elsewhere("qor_start");
    GameFolder folder(QOR_GAME_BINARY);
    fs::remove(folder.root() / "DataHash");
    const fs::path errors = elsewhere / "stderr.txt";
    GameProcess game(folder.game(), elsewhere.path(), errors);
    EXPECT_EQ(game.waitForExit(std::chrono::seconds(30)), kExitNoDataTree);
    const std::string said = readFile(errors);
    EXPECT_NE(said.find("data was not found"), std::string::npos) << said;
    EXPECT_NE(said.find("\"DataHash\""), std::string::npos) << said;
    EXPECT_NE(said.find(fs::canonical(folder.root()).string()), std::string::npos) << said;
}

} // namespace
