// The pharaoh's fight in the real program on the sample stage 6, from the corridor before its
// room: the player walks into the boss line on the keyboard, the event holds the camera on its
// band and walks him to his place, the pharaoh rises out of the sand and cracks its face, and
// the battle is given to the player with the missiles and reliefs about. The script then ends
// the pharaoh's life so that its spider waves and its death come soon.
#include "tests/game/main/ProgramRun.h"

#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs06/cBs06.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage.h"
#include "game/event/cEvBoss06.h"
#include "game/framework/work/cPlWork.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

using namespace programrun;

namespace boss06fightruntest {

using EventBoss::cEvBoss06;

constexpr float kBoss06CorridorX = 8048.0f;
constexpr float kBoss06RoomFloor = 2208.0f;

cEvBoss06* fight() { return bossFight<cEvBoss06>(); }

TEST(Boss06FightRun, ThePlayerWalksIntoTheRoomAndThePharaohFightRunsToItsEnd) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    moveStageStart(folder, "stage06/map06.json", kBoss06CorridorX, kBoss06RoomFloor);
    if (HasFatalFailure()) return;
    writeStageSlot(folder, 6);
    ProgramRun run(folder);
    cPlWork* body = playStageFromSlot(run);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(fight(), nullptr);
    EXPECT_NEAR(body->getPosition().y, kBoss06RoomFloor, 1.0f);

    ASSERT_TRUE(run.holdUntil(kRightCode, [] { return fight()->isRunning(); }, 900)) << body->getPosition().x;
    EXPECT_LT(body->getPosition().x, cEvBoss06::kWalkX);

    std::map<int32_t, unsigned> stateFrame;
    const auto note = [&] {
        if (fight() != nullptr) stateFrame.emplace(fight()->battleState, run.frames());
    };
    ASSERT_TRUE(run.runUntil(
        [&] {
            note();
            return fight()->battleState == cEvBoss06::kStateBattle;
        },
        3000))
        << "the entrance; state " << fight()->battleState;
    // The player stands at his place on the room's floor, and the camera below the band's line,
    // over the room.
    EXPECT_NEAR(body->getPosition().x, cEvBoss06::kWalkX, 4.0f);
    EXPECT_NEAR(body->getPosition().y, kBoss06RoomFloor, 1.0f);
    const cTaskCamera* camera = mainGame()->params().camera;
    ASSERT_NE(camera, nullptr);
    EXPECT_LE(camera->getPosition().y, 2448.0f - 120.0f + 1.0f);
    EXPECT_GT(camera->getPosition().x, 8208.0f);
    EXPECT_LT(camera->getPosition().x, 8640.0f);
    for (int32_t state : {int32_t{cEvBoss06::kStateAppear}, int32_t{cEvBoss06::kStateEntranceDone}, int32_t{cEvBoss06::kStateAppeared}})
        EXPECT_EQ(stateFrame.count(state), 1u) << state;

    // The battle runs a while; then its life is emptied and the last attack and death follow.
    run.runTo(run.frames() + 60);
    auto* pharaoh = dynamic_cast<Bs06::cBs06*>(fight()->boss.get());
    ASSERT_NE(pharaoh, nullptr);
    EXPECT_NE(pharaoh->missileCtrl.get(), nullptr);
    EXPECT_NE(pharaoh->reliefCtrl.get(), nullptr);
    pharaoh->getHitParams()->life = 0.0f;
    pharaoh->onDead();
    ASSERT_TRUE(run.runUntil(
        [&] {
            note();
            return !fight()->isRunning();
        },
        12000))
        << "the fight ends; state " << fight()->battleState;
    for (int32_t state : {cEvBoss06::kStateBattleOver, cEvBoss06::kStateLastAttackEnd, cEvBoss06::kStateDead})
        EXPECT_EQ(stateFrame.count(state), 1u) << state;
}

}  // namespace
