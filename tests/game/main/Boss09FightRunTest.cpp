// The fly boss's second form in the real program on the sample stage 8, from where the first
// form's death demo puts the player: he drops onto the floor of the room below, its boss line
// starts the fight, his figure drops onto the risen footings and the boss comes in with its
// beats. On the keyboard he jumps and strikes the head from the centre footing; the script takes
// the boss below 40 %, its death scythe carries the fight a screen down, he strikes the head
// there, and the script ends the boss's life: it bleeds and sinks, and the stage is cleared.
#include "tests/game/main/ProgramRun.h"

#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs09/cBs09.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage.h"
#include "game/event/EventStage08.h"
#include "game/event/cEvBoss09.h"
#include "game/framework/work/cPlWork.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>

using namespace programrun;

namespace boss09fightruntest {

using EventBoss::cEvBoss09;

// Boss 08's death demo places the players at (29160, 1128) and snaps the camera into the room
// below. A stage started there would put its camera 88 higher, in the cells of the room above,
// which a following camera never leaves; the start is as far down as keeps it in the room's cells.
constexpr float kDropX = 29160.0f;
constexpr float kDropY = 1000.0f;
constexpr float kBoss09RoomFloor = 896.0f;

cEvBoss09* fight() { return bossFight<cEvBoss09>(cEvBoss09::kSlot); }

BS09::cBs09* boss() {
    cEvBoss09* f = fight();
    return f != nullptr ? dynamic_cast<BS09::cBs09*>(f->boss.get()) : nullptr;
}

TEST(Boss09FightRun, FromBossEightsPlacingThroughTheFightToTheStageClear) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    moveStageStart(folder, "stage08/map08.json", kDropX, kDropY);
    if (HasFatalFailure()) return;
    writeStageSlot(folder, 8);
    ProgramRun run(folder);
    cPlWork* body = playStageFromSlot(run);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(fight(), nullptr);

    // The room's floor, and the line over it starts the fight.
    ASSERT_TRUE(run.runUntil([] { return fight()->isRunning(); }, 600))
        << body->getPosition().x << " " << body->getPosition().y;
    EXPECT_NEAR(body->getPosition().y, kBoss09RoomFloor, 1.0f);

    std::map<int32_t, unsigned> stateFrame;
    std::map<int32_t, int32_t> musicAt;
    const auto note = [&] {
        cEvBoss09* f = fight();
        if (f != nullptr && stateFrame.emplace(f->battleState, run.frames()).second)
            musicAt.emplace(f->battleState, music());
    };
    ASSERT_TRUE(run.runUntil(
        [&] {
            note();
            return fight()->battleState == cBsWork::kStateBattle;
        },
        3000))
        << "the entrance; state " << fight()->battleState;
    for (int32_t state : {int32_t{cBsWork::kStateAppear}, 2, int32_t{cBsWork::kStateAppeared}})
        EXPECT_EQ(stateFrame.count(state), 1u) << state;
    EXPECT_EQ(musicAt[cBsWork::kStateAppear], cEvBoss09::kEntranceMusic);
    EXPECT_EQ(musicAt[cBsWork::kStateBattle], cEvBoss09::kBattleMusic);
    // The player has come up with the footings; the camera holds the room.
    EXPECT_GT(body->getPosition().y, kBoss09RoomFloor + 100.0f);
    const cTaskCamera* camera = mainGame()->params().camera;
    ASSERT_NE(camera, nullptr);
    EXPECT_EQ(camera->params().focusMode, cTaskCamera::kFocusFixed);
    EXPECT_NEAR(camera->getPosition().x, cEvBoss09::kCameraFocus.x, 1.0f);
    EXPECT_NEAR(camera->getPosition().y, cEvBoss09::kCameraFocus.y, 10.0f);
    BS09::cBs09* b = boss();
    ASSERT_NE(b, nullptr);
    const float fullLife = b->getHitParams()->life;
    const float playerLife = body->getHitParams()->life;
    // Jumps from the centre footing, striking at the top of each, until the head takes a hit.
    for (int i = 0; i < 8 && b->getHitParams()->life >= fullLife; ++i) {
        body->getHitParams()->life = playerLife;
        run.hold(kJumpCode, 12);
        run.press(kAttackCode);
        run.runTo(run.frames() + 40);
    }
    EXPECT_LT(b->getHitParams()->life, fullLife) << "the head was never struck";

    // Below 40 % the next action is the death scythe: the fight goes a screen down, and the
    // boss comes in again from its lowered home and breaks footings.
    b->getHitParams()->life = 0.35f * b->getHitParams()->lifeRecord->maxLife;
    const float scytheLife = b->getHitParams()->life;
    const float homeY = b->homePosition.y;
    ASSERT_TRUE(run.runUntil(
        [&] {
            body->getHitParams()->life = playerLife;
            return b->attack == BS09::cBs09::kAttackDeathScythe;
        },
        900));
    ASSERT_TRUE(run.runUntil(
        [&] {
            body->getHitParams()->life = playerLife;
            return b->attack == BS09::cBs09::kAttackNone;
        },
        3000))
        << "the scythe phase; camera " << camera->getPosition().y;
    EXPECT_EQ(b->homePosition.y, homeY - 240.0f);
    EXPECT_EQ(camera->params().focusMode, cTaskCamera::kFocusFixed);
    EXPECT_NEAR(camera->getPosition().y, cEvBoss09::kCameraFocus.y - 240.0f, 10.0f);
    // From the lower screen the head is struck again, the player first walking up to it.
    const float bossX = b->getPosition().x;
    run.holdUntil(body->getPosition().x > bossX ? kLeftCode : kRightCode,
                  [&] { return std::fabs(body->getPosition().x - bossX) < 16.0f; }, 120);
    for (int i = 0; i < 8 && b->getHitParams()->life >= scytheLife; ++i) {
        body->getHitParams()->life = playerLife;
        run.hold(kJumpCode, 12);
        run.press(kAttackCode);
        run.runTo(run.frames() + 40);
    }
    EXPECT_LT(b->getHitParams()->life, scytheLife) << "the head was never struck below";

    // The script ends the boss's life: it bleeds and sinks, and the stage is cleared.
    b->getHitParams()->life = 0.0f;
    b->onDead();
    ASSERT_TRUE(run.runUntil(
        [&] {
            note();
            return fight()->concluded;
        },
        3000))
        << "the death; state " << fight()->battleState;
    EXPECT_EQ(stateFrame.count(cBsWork::kStateDead), 1u);
    // The stage ends and its own end of the episode begins.
    EXPECT_TRUE(run.runUntil([] { return runsStageEventMode(EventStage::cStage08::kModeEndEp1); }, 600))
        << run.topScene();
}

}  // namespace
