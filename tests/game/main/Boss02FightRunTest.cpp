// The mushroom's fight in the real program on the sample tree: from the corridor the player
// walks out onto the ivy, the ivy breaks, the player falls into the room and the fight opens.
#include "tests/game/main/ProgramRun.h"

#include "game/app/cSceneMainGame.h"
#include "game/app/sApplication.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage.h"
#include "game/event/cEvBoss02.h"
#include "game/framework/cPlWork.h"

#include <gtest/gtest.h>

using namespace programrun;

namespace {

constexpr float kCorridorX = 19850.0f;
constexpr float kCorridorFloor = 2528.0f;
constexpr float kRoomFloor = 448.0f;

EventBoss::cEvBoss02* fight() {
    Event::cManager* manager = Event::cManager::getInstance();
    return manager != nullptr ? dynamic_cast<EventBoss::cEvBoss02*>(manager->getBossEvent(0)) : nullptr;
}

TEST(Boss02FightRun, TheIvyBreaksUnderThePlayerWhoFallsIntoTheRoomAndTheFightOpens) {
    ProgramFolder folder;
    moveStageStart(folder, "stage02/map02.json", kCorridorX, kCorridorFloor);
    prepareReturningFolder(folder);
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 0}, {"difficulty", 1}, {"stage", 2}, {"lives", 3},
                   {"flags", {0, 2, 0x11, 0}}, {"stageStatus", {0, 3, 3, 3}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
    ProgramRun run(folder);
    continueFirstSlot(run);
    ASSERT_TRUE(run.runUntil([] { return stageEvent() != nullptr && stageEvent()->isRunning(); }, 1500))
        << run.topScene();
    ASSERT_TRUE(run.runUntil([] { return !stageEvent()->isRunning(); }, 1500)) << "the intro";
    auto* scene = dynamic_cast<SceneMainGame::cSceneMainGame*>(sApplication::instance()->getCurrentScene());
    ASSERT_NE(scene, nullptr);
    cPlWork* body = scene->playerBodies[0].get();
    ASSERT_NE(body, nullptr);
    // Right into the boss line; the event takes the player from there.
    ASSERT_TRUE(run.holdUntil(kRightCode, [] { return fight() != nullptr && fight()->ivy.get() != nullptr; }, 600));
    bool fellWhileArriving = false;
    ASSERT_TRUE(run.runUntil([&] {
        if (fight()->getState() == 0 && body->getPosition().y < kCorridorFloor - 64.0f) fellWhileArriving = true;
        return fight()->getState() == EventBoss::cManager::kStateBattle;
    }, 3000)) << "state " << fight()->getState() << " at " << body->getPosition().x << ", " << body->getPosition().y;
    EXPECT_TRUE(fellWhileArriving);
    // One player stands in the middle of the ivy's span, on the room's floor.
    EXPECT_NEAR(body->getPosition().x, 20087.0f, 2.0f);
    EXPECT_NEAR(body->getPosition().y, kRoomFloor, 1.0f);
}

}  // namespace
