// The lava dragon's fight in the real program on the sample stage 5, from the corridor before
// its room: the player walks into the boss line on the keyboard, the event walks him on to his
// place, the camera travels to the room's point and the dragon surfaces through the floor; the
// battle is given to the player. The script then empties the dragon's life so that its last
// crossing and its death come soon.
#include "tests/game/main/ProgramRun.h"

#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs05/cBs05.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage.h"
#include "game/event/cEvBoss05.h"
#include "game/framework/work/cPlWork.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <map>

using namespace programrun;
namespace fs = std::filesystem;

namespace boss05fightruntest {

using EventBoss::cEvBoss05;

constexpr float kBoss05CorridorX = 8512.0f;
constexpr float kBoss05RoomFloor = 288.0f;

// The folder's tree rebuilt from a copy of the sample data whose stage-5 start stands in the
// corridor before the dragon's room.
void moveStageFiveStart(const ProgramFolder& folder) {
    moveStageStart(folder, "stage05/map05.json", kBoss05CorridorX, kBoss05RoomFloor);
}

cEvBoss05* fight() { return bossFight<cEvBoss05>(); }

TEST(Boss05FightRun, ThePlayerWalksIntoTheRoomAndTheDragonFightRunsToItsEnd) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    moveStageFiveStart(folder);
    if (HasFatalFailure()) return;
    writeStageSlot(folder, 5);
    ProgramRun run(folder);
    cPlWork* body = playStageFromSlot(run);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(fight(), nullptr);
    EXPECT_NEAR(body->getPosition().y, kBoss05RoomFloor, 1.0f);

    ASSERT_TRUE(run.holdUntil(kRightCode, [] { return fight()->isRunning(); }, 900)) << body->getPosition().x;
    EXPECT_LT(body->getPosition().x, cEvBoss05::kWalkX);

    std::map<int32_t, unsigned> stateFrame;
    const auto note = [&] {
        if (fight() != nullptr) stateFrame.emplace(fight()->battleState, run.frames());
    };
    ASSERT_TRUE(run.runUntil(
        [&] {
            note();
            return fight()->battleState == cEvBoss05::kStateBattle;
        },
        3000))
        << "the entrance; state " << fight()->battleState;
    // The player stands at his place on the room's floor (the walk stops within its last step),
    // and the camera on the room's point.
    EXPECT_NEAR(body->getPosition().x, cEvBoss05::kWalkX, 4.0f);
    EXPECT_NEAR(body->getPosition().y, kBoss05RoomFloor, 1.0f);
    const cTaskCamera* camera = mainGame()->params().camera;
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->getPosition().x, cEvBoss05::kCameraX, 1.0f);
    EXPECT_NEAR(camera->getPosition().y, cEvBoss05::kCameraY, 1.0f);
    EXPECT_EQ(stateFrame.count(cEvBoss05::kStateAppear), 1u);
    EXPECT_EQ(stateFrame.count(cEvBoss05::kStateAppeared), 1u);

    // The battle runs a while; then its life is emptied and the last attack and death follow.
    run.runTo(run.frames() + 60);
    auto* dragon = dynamic_cast<Bs05::cBs05*>(fight()->boss.get());
    ASSERT_NE(dragon, nullptr);
    dragon->getHitParams()->life = 0.0f;
    ASSERT_TRUE(run.runUntil(
        [&] {
            note();
            return !fight()->isRunning();
        },
        12000))
        << "the fight ends; state " << fight()->battleState;
    EXPECT_EQ(stateFrame.count(cEvBoss05::kStateBattleOver), 1u);
    EXPECT_EQ(stateFrame.count(cEvBoss05::kStateDead), 1u);
}

}  // namespace
