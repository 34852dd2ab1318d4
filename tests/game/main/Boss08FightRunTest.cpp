// The fly boss's fight in the real program on the sample stage 8, from the way before its room:
// the player walks through the doorway into the boss line on the keyboard, the flies gather into
// the boss while the room opens, and the battle runs through a fly shot and both fly moves, the S
// stream and the C bands. The script then ends the boss's life while it stands whole; its death
// raises the swarm columns, the floor falls away and the player is put in the room below. And
// from the stage's start floor the plank climb leads up to the way.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/PlankClimb.h"
#include "tests/game/main/VirtualPad.h"

#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/boss/bs08/cBs08.h"
#include "game/boss/bs08/cBs08EshController.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage.h"
#include "game/event/cEvBoss08.h"
#include "game/framework/work/cPlWork.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <map>

using namespace programrun;

namespace boss08fightruntest {

using EventBoss::cEvBoss08;
using Controller = Bs08Esh::cBs08EshController;

// The way's top, the fly room's floor, and a start on it left of the room's doorway.
constexpr float kFloorTop = 1248.0f;
constexpr float kWayX = 28880.0f;
// The plank climb over the start floor: one-way planks every 32 from y 96 to 1216 over x 320-448,
// the way beginning right of it, one more step of 32 above the top plank.
constexpr float kBoss08StartFloor = 64.0f;
constexpr float kBoss08LadderX = 384.0f;
constexpr float kBoss08PlankStep = 32.0f;
constexpr int kBoss08Planks = 36;
constexpr float kBoss08WayLeft = 448.0f;

void writeStageEightSlot(const ProgramFolder& folder) {
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 0}, {"difficulty", 1}, {"stage", 8}, {"lives", 3},
                   {"flags", {0, 2, 0x71, 0}}, {"stageStatus", {0, 3, 3, 3, 3, 3, 3, 3, 1}},
                   {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
}

cEvBoss08* fight() { return bossFight<cEvBoss08>(); }

Bs08::cBs08* flyBoss() {
    cEvBoss08* f = fight();
    return f != nullptr ? dynamic_cast<Bs08::cBs08*>(f->boss.get()) : nullptr;
}

QorScroll* scroll() { return QorSScrollEng::instance() != nullptr ? QorSScrollEng::instance()->getScroll() : nullptr; }

// The first slot continued until the stage's intro has played and the player has control.
cPlWork* continueStageEight(ProgramRun& run) {
    continueFirstSlot(run);
    EXPECT_TRUE(run.runUntil([] { return stageEvent() != nullptr && mainGame() != nullptr; }, 3000)) << run.topScene();
    run.runUntil([] { return stageEvent() == nullptr || !stageEvent()->isRunning(); }, 3000);
    SceneMainGame::cSceneMainGame* game = mainGame();
    return game != nullptr ? game->playerBodies[0].get() : nullptr;
}

TEST(Boss08FightRun, ThePlayerWalksIntoTheFlyRoomAndFallsIntoTheRoomBelow) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    moveStageStart(folder, "stage08/map08.json", kWayX, kFloorTop);
    if (HasFatalFailure()) return;
    writeStageEightSlot(folder);
    ProgramRun run(folder);
    cPlWork* body = continueStageEight(run);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(fight(), nullptr);
    ASSERT_TRUE(run.runUntil([body] { return body->getPosition().y > 0.0f; }, 300));
    EXPECT_NEAR(body->getPosition().y, kFloorTop, 1.0f);

    ASSERT_TRUE(run.holdUntil(kRightCode, [] { return fight()->isRunning(); }, 900))
        << body->getPosition().x << " " << body->getPosition().y << " ev " << (stageEvent() ? stageEvent()->isRunning() : -1)
        << " frames " << run.frames() << " " << run.topScene();
    EXPECT_GT(body->getPosition().x, 28944.0f) << "through the doorway";

    // The entrance: the room opens, the flies gather, the boss enters and settles, the gauge
    // opens; the entrance music, then the battle's.
    std::map<int32_t, unsigned> stateFrame;
    std::map<int32_t, int32_t> musicAt;
    bool flies = false;
    const auto note = [&] {
        cEvBoss08* f = fight();
        if (f == nullptr) return;
        if (stateFrame.emplace(f->battleState, run.frames()).second) musicAt.emplace(f->battleState, music());
        if (!f->flies.empty()) flies = true;
    };
    ASSERT_TRUE(run.runUntil(
        [&] {
            note();
            return fight()->battleState == cBsWork::kStateBattle;
        },
        3000))
        << "the entrance; state " << fight()->battleState;
    EXPECT_TRUE(flies);
    // (State 4 is answered within its frame.)
    for (int32_t state : {int32_t{cBsWork::kStateAppear}, 2, 3, 5, int32_t{cBsWork::kStateAppeared}})
        EXPECT_EQ(stateFrame.count(state), 1u) << state;
    EXPECT_EQ(musicAt[cBsWork::kStateAppear], cEvBoss08::kEntranceMusic);
    const cTaskCamera* camera = mainGame()->params().camera;
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->getPosition().x, 29160.0f, 1.0f);

    // The battle: a fly shot first, then the moves, until both the S stream and the C bands have
    // flown; the C bands are pictured 60 frames into their first move.
    Bs08::cBs08* boss = flyBoss();
    ASSERT_NE(boss, nullptr);
    bool shot = false;
    bool sMove = false;
    bool cMove = false;
    // The player only stands by: his life is kept full until the boss has shown its moves.
    const float fullLife = body->getHitParams()->life;
    const auto keepAlive = [&] { body->getHitParams()->life = fullLife; };
    const auto watch = [&] {
        keepAlive();
        if (boss->isShotMoveActive) shot = true;
        if (const Controller* c = boss->controller(); c != nullptr && shot) {
            if (c->mode() == Controller::kModeS) sMove = true;
            if (c->mode() == Controller::kModeC) cMove = true;
        }
    };
    ASSERT_TRUE(run.runUntil(
        [&] {
            watch();
            return cMove;
        },
        6000))
        << "shot " << shot << " S " << sMove;
    EXPECT_EQ(music(), cEvBoss08::kBattleMusic);
    const unsigned bandsShown = run.frames() + 60;
    run.drawAt(bandsShown);
    while (run.frames() < bandsShown) {
        keepAlive();
        run.runTo(run.frames() + 1);
    }
    EXPECT_TRUE(run.matches("bs08_c_bands"));
    ASSERT_TRUE(run.runUntil(
        [&] {
            watch();
            return sMove;
        },
        6000));

    // Once the boss stands whole again, its life is emptied and its death demo follows.
    ASSERT_TRUE(run.runUntil(
        [&] {
            keepAlive();
            return !boss->isSwarmOut;
        },
        3000));
    boss->getHitParams()->life = 0.0f;
    boss->onDead();
    QorScroll* map = scroll();
    ASSERT_NE(map, nullptr);
    bool floorCleared = false;
    bool columns = false;
    ASSERT_TRUE(run.runUntil(
        [&] {
            note();
            cEvBoss08* f = fight();
            if (!f->columns.empty()) columns = true;
            if (map->getChip(0, 1820, 76) == 0 && map->getChip(0, 1820, 77) == 0) floorCleared = true;
            return !f->isRunning();
        },
        6000))
        << "the death; state " << fight()->battleState;
    EXPECT_EQ(stateFrame.count(cBsWork::kStateDead), 1u);
    EXPECT_TRUE(columns);
    EXPECT_TRUE(floorCleared);
    // The player is in the room below, the camera over it and following him again.
    EXPECT_NEAR(body->getPosition().x, 29160.0f, 1.0f);
    EXPECT_LT(body->getPosition().y, 1128.0f + 1.0f);
    EXPECT_NEAR(camera->getPosition().x, 29160.0f, 1.0f);
    EXPECT_EQ(camera->params().focusMode, cTaskCamera::kFocusFollow);
    EXPECT_FALSE(fight()->concluded);
    run.runTo(run.frames() + 120);
    EXPECT_NEAR(body->getPosition().y, 896.0f, 1.0f) << "on the floor of the room below";
    EXPECT_NEAR(camera->getPosition().x, 29160.0f, 1.0f);
    // The camera keeps to the cells of the room below, where the next boss's fight, which the
    // player starts by standing on its floor, then holds it.
    EXPECT_GE(camera->getPosition().y, 832.0f);
    EXPECT_LE(camera->getPosition().y, 1216.0f);
}

TEST(Boss08FightRun, ThePlayerClimbsFromTheStartFloorToTheWay) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    calibrateFirstPad(folder);
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    writeStageEightSlot(folder);
    ProgramRun run(folder);
    cPlWork* body = continueStageEight(run);
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(run.runUntil([body] { return body->getPosition().y > 0.0f; }, 300));
    ASSERT_NO_FATAL_FAILURE(climbPlankLadder(run, pad, *body, {kBoss08LadderX, kBoss08StartFloor, kBoss08PlankStep, kBoss08Planks, kBoss08WayLeft}));
    EXPECT_EQ(body->getPosition().y, kFloorTop) << "on the way, at the fly room's floor height";
    const cTaskCamera* camera = mainGame()->params().camera;
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->getPosition().y, kFloorTop, 240.0f) << "the camera came up along";
}

}  // namespace
