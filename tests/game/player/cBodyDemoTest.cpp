// What the main game and the events ask of a body before the event actions exist.
#include <gtest/gtest.h>

#include "tests/game/player/PlayerBodyTestSupport.h"

namespace {

TEST(cBodyDemo, DemoModeCommandsAndBlinkingTime) {
    PlayerBodyHarness t;
    t.slot.join({0});
    PlBase::cBody& body = t.make(0, QorVec3(100.0f, 100.0f, 0.0f));
    EXPECT_FALSE(body.isDemoMode());
    body.setDemoMode(true);
    EXPECT_TRUE(body.isDemoMode());
    EXPECT_EQ(body.bodyFlags, PlBase::cBody::kBodyDemo);
    body.setDemoMode(false);
    EXPECT_FALSE(body.isDemoMode());

    EXPECT_FALSE(body.hasDemoCommand());
    body.pushDemoCommand(cPlWork::DemoCommand{6, {1, 2, 3, 4}});
    body.pushDemoCommand(cPlWork::DemoCommand{2, {}});
    ASSERT_TRUE(body.hasDemoCommand());
    EXPECT_EQ(body.demoCommands.front().kind, 6u);
    EXPECT_EQ(body.demoCommands.back().kind, 2u);

    t.step();  // registers itself
    setPlayerInvincibleTime(0, 3.0f);
    EXPECT_TRUE(body.isInvincible());
    t.step(3);
    EXPECT_FALSE(body.isInvincible()) << "the blinking ends with its time";
    EXPECT_EQ(body.changeInvincibleTimer, 0.0f);
}

} // namespace
