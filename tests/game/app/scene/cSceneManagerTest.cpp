#include "game/app/cSceneManager.h"

#include <gtest/gtest.h>

#include "game/app/SceneFunctions.h"
#include "tests/support/game/cSceneHarness.h"

namespace {

using Log = std::vector<std::string>;

TEST(cSceneManager, Smoke) {
    cSceneHarness h;
    Log log;
    pushScene(new cLoggingScene("A", 3, &log), false);
    h.step(2);
    EXPECT_EQ(log, (Log{"A:setupScene", "A:onStart"}));
}

}  // namespace
