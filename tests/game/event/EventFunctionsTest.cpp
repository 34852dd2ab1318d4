/*
 * Checks the event helper functions against the fixture's bodies, camera and slot data: character
 * assignment, ground checks, camera lock and release, placement, and the results given when there
 * is no current scene. Each test gets a new fixture, so no player is registered by it until
 * addPlayer runs. Results are mostly read straight after a call, without stepping a frame.
 */
#include <gtest/gtest.h>

#include "engine/core/QorHashName.h"
#include "game/app/sApplication.h"
#include "game/event/EventBase.h"
#include "game/event/EventFunctions.h"
#include "game/framework/work/cHitWork.h"
#include "game/player/registry/PlayerGameData.h"
#include "tests/game/event/EventFixture.h"

namespace {

using eventtest::cEventFixture;
using eventtest::cTestBody;

class EventFunctionsTest : public testing::Test, public cEventFixture {};

TEST_F(EventFunctionsTest, TakingOverTheSecondPlayersCharacterGivesItTheSecondCopy) {
    struct Case {
        uint32_t second;    // player 2's character before
        int first, wanted;  // the call's arguments
        uint32_t expect1, expect2;
    };
    const Case cases[] = {
        {3, 3, 255, 3, 7},     // player 1 takes 3 from player 2, who gets the second copy
        {5, 3, 255, 3, 5},     // no clash: player 2 keeps 5
        {3, 3, 4, 3, 4},       // a clash with a named replacement
        {5, 3, 6, 3, 6},       // no clash, a named character
        {255, 3, 6, 3, 255},   // no second player: nobody is added
    };
    for (const Case& c : cases) {
        // Both characters are reset for each case, so nothing carries over from the case before.
        slot().setPlayerCharacter(0, 0);
        slot().setPlayerCharacter(1, c.second);
        setPlayersCharacter(c.first, c.wanted);
        EXPECT_EQ(getPlayerCharacter(0), c.expect1) << c.second << " " << c.wanted;
        EXPECT_EQ(getPlayerCharacter(1), c.expect2) << c.second << " " << c.wanted;
    }
}

TEST_F(EventFunctionsTest, LandedAsksOnlyTheAlivePlayers) {
    cTestBody& one = addPlayer(0, QorVec3());
    cTestBody& two = addPlayer(1, QorVec3());
    setAlive(0, false);
    setAlive(1, false);
    // With nobody alive there is nobody to wait for, so the answer is true.
    EXPECT_TRUE(arePlayersLanded());
    setAlive(0, true);
    EXPECT_FALSE(arePlayersLanded());
    one.movement().flags |= cHitWork::kMoveOnGround;
    EXPECT_TRUE(arePlayersLanded());
    setAlive(1, true);
    // Player 2 never gets the ground flag, so the result stays true only because this switch takes
    // that player out of the question.
    setHyoutan(1, true);  // waiting for rescue: not asked
    EXPECT_TRUE(arePlayersLanded());
    (void)two;
}

TEST_F(EventFunctionsTest, ReleasingTheCameraSnapsToTheBodiesAverage) {
    // This position must survive both the lock and a release without bodies; a jump to (1, 2, 0)
    // would show in the check below.
    camera().params().position = QorVec3(5, 6, 0);
    lockCamera(QorVec3(1, 2, 0));
    EXPECT_EQ(camera().params().focusMode, cTaskCamera::kFocusFixed);
    releaseCamera(true);  // no bodies: only the mode and the limits change
    EXPECT_EQ(camera().params().focusMode, cTaskCamera::kFocusFollow);
    EXPECT_TRUE(camera().params().limitsEnabled);
    EXPECT_EQ(camera().params().position, QorVec3(5, 6, 0));

    addPlayer(0, QorVec3(100, 10, 0));
    addPlayer(1, QorVec3(201, 30, 0));
    setAlive(1, false);  // dead bodies count too
    releaseCamera(true);
    // Both bodies count: (100 + 201) / 2 = 150.5 and (10 + 30) / 2 = 20. The half would be lost in
    // an integer average.
    EXPECT_EQ(camera().params().position, QorVec3(150.5f, 20, 0));
}

TEST_F(EventFunctionsTest, PlacingPlayersMovesTheBodiesThereAndTheCameraWithThem) {
    cTestBody& one = addPlayer(0, QorVec3());
    // Starts at 1 so that the 0 expected below must come from the placement.
    one.movement().directionFlags = 1;
    placePlayers(QorVec3(64, 32, 0), 32.0f);
    EXPECT_EQ(one.getPosition(), QorVec3(64, 32, 0));
    EXPECT_EQ(one.movement().directionFlags, 0u);
    EXPECT_EQ(camera().params().position, QorVec3(64, 32, 0));
    cTestBody& two = addPlayer(1, QorVec3());
    placePlayers(QorVec3(64, 32, 0), 32.0f);
    // The second player stands the given spacing to the left of the first: 64 - 32 = 32.
    EXPECT_EQ(two.getPosition(), QorVec3(32, 32, 0));

    pushPlayersDemoCommand(makeDemoCommand(kDemoStand), 0, true);
    // No frame runs between the push and this check, so an empty queue means that nothing was
    // queued, not that a body already consumed it.
    EXPECT_FALSE(one.hasDemoCommand());
    EXPECT_FALSE(two.hasDemoCommand());
}

TEST_F(EventFunctionsTest, WithoutASceneWaitsRunOnTheApplicationsFrameStep) {
    sApplication::instance()->setCurrentScene(nullptr);
    EXPECT_EQ(getCurrentScene(), nullptr);
    EXPECT_EQ(getSceneFrameStep(), 1.0f);
    // Starts at ones so that a zero result cannot be left over from the initial value.
    QorVec3 out(1, 1, 1);
    EXPECT_EQ(*getSceneCameraPosition(&out), QorVec3());
    releaseCamera(true);  // nothing to act on
}

TEST_F(EventFunctionsTest, TheAnimationLabelsAreTheirNamesHashes) {
    EXPECT_STREQ(getPlayerAnimLabelName(kAnimStay0), "stay0");
    EXPECT_STREQ(getPlayerAnimLabelName(kAnimDemoBs11MiniSlash), "demo_Bs11_minislash");
    EXPECT_STREQ(getPlayerAnimLabelName(kAnimRezurrection1), "rezurrection1");
    EXPECT_EQ(getPlayerAnimLabel(kAnimImpact0), hashName("Impact0"));
    // The count is not itself a label, and it yields 0.
    EXPECT_EQ(getPlayerAnimLabel(kPlayerAnimLabelCount), 0u);
}

}  // namespace
