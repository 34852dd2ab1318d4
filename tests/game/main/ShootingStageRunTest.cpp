// The shooting stage in the real program. A final-episode slot continued on stage 10 opens on the
// base camp, whose craft takes off for the shooting stage: its script wipes in and hands the ship
// the play, the sky map scrolls up to its loop and jumps back to the loop's start, the later
// formations fly (golden frames at fixed scroll times), and the boss-battle set brings in the
// stage boss (its fight, beam and explosion) and, once it is beaten, clears the stage, which the
// main game follows with stage 11. A second run pauses, retries without reading the mode's sound
// group again, and leaves the game from the pause menu.
#include "tests/game/main/FinalRoute.h"
#include "tests/game/main/ProgramRun.h"

#include "engine/storage/QorResUpdater.h"
#include "engine/storage/QorResUpdaterLoadSound.h"
#include "game/app/SceneFunctions.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/sApplication.h"
#include "game/app/sGameManager.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cShootingLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/shooting/cShootingEnemy12.h"
#include "game/shooting/cShootingManager.h"
#include "game/shooting/cShootingPlayer.h"
#include "game/framework/work/cWorkGroup.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

using namespace programrun;

namespace {

// Reads of the mode's resident sound group issued through the application's loader hook.
int gStgGroupReads = 0;
QorResUpdater::AddTaskFunction gApplicationHook = nullptr;

void countingHook(QorTask* task) {
    if (auto* loader = dynamic_cast<QorResUpdaterLoadSound*>(task); loader != nullptr && loader->request) {
        const char* path = loader->path.getCStr();
        if (path != nullptr && std::strstr(path, "GROUP_STG.bigrp") != nullptr) ++gStgGroupReads;
    }
    if (gApplicationHook != nullptr) gApplicationHook(task);
}

void countStgGroupReads() {
    gStgGroupReads = 0;
    if (QorResUpdater::addTaskHook != &countingHook) gApplicationHook = QorResUpdater::addTaskHook;
    QorResUpdater::addTaskHook = &countingHook;
}

// Episode 3 on stage 10, with all seven characters joined (flags 64 to 70) and the
// camp-fire talk seen (flag 33).
void writeStageTenSlot(const ProgramFolder& folder) {
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 3}, {"difficulty", 2}, {"stage", 10}, {"lives", 3},
                   {"flags", {0, 2, 0x7F, 0}}, {"stageStatus", {0, 3, 3, 3, 3, 3, 3, 3, 3, 3, 0}},
                   {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
}

bool clearTunePlays() {
    const sApplication* application = sApplication::instance();
    return application != nullptr && application->localParams->currentMusicId == 36 && application->isBGMPlaying();
}

cShootingManagerParam* manager() { return getShootingManagerParam(); }

// The enemies' formations fly and fire at the ship, which this run does not steer: its body
// takes no hits, so that the stage runs to its end.
void keepShipUnhurt() {
    for (int32_t i = 0; i < 2; ++i) {
        if (auto* ship = dynamic_cast<cShootingPlayer*>(getShootingPlayer(i))) ship->hits().flags &= ~cHitWork::kHitDamage;
    }
}

using finalroute::stageBoss;

// How far before a sight's scroll time the drawing starts.
constexpr float kSightLead = 8.0f;

bool shipsMayAct() {
    return manager() != nullptr && (manager()->flags & cShootingManagerParam::kFlagPlayersAct) != 0 && !isFading();
}

// Continues the slot and runs until the opening wipe is over and the ships have the play.
void reachShootingPlay(ProgramRun& run, uint32_t players = 1) {
    continueFirstSlot(run);
    if (players != 1) sGameManager::instance()->localParams->playerCount = players;
    // A visit never starts on the shooting stage itself: the slot opens on the base camp, whose
    // craft takes off for it once the camp's play ends.
    ASSERT_TRUE(run.runUntil([] { return stageEvent() != nullptr && stageEvent()->isRunning(); }, 1500))
        << run.topScene();
    ASSERT_EQ(getCurrentStageNo(), 12u);
    ASSERT_TRUE(run.runUntil([] { return stageEvent() != nullptr && !stageEvent()->isRunning(); }, 1500)) << "the entry";
    ASSERT_TRUE(run.runUntil([&run] { return run.endStagePlay(); }, 300));
    ASSERT_TRUE(run.runUntilTop("cSceneShootingPartCore", 2000)) << run.topScene();
    ASSERT_TRUE(run.runUntil(shipsMayAct, 600)) << "the game-start set";
}

TEST(ShootingStageRun, TheScriptWipesInLoopsTheSkyAndClearsToStageEleven) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    writeStageTenSlot(folder);
    ProgramRun run(folder);
    countStgGroupReads();
    reachShootingPlay(run);
    EXPECT_EQ(gStgGroupReads, 1);
    // The veteran style chosen on continuing (difficulty 1) gives two lives, and each of the seven
    // characters one more.
    EXPECT_EQ(getCurrentDifficulty(), 1u);
    EXPECT_EQ(manager()->lives, 9);
    EXPECT_EQ(manager()->cameraPos.x, 648.0f);
    run.runToPicture(run.frames() + 10);
    EXPECT_TRUE(run.matches("stage10_shooting_start"));

    // The first loop jump: the camera goes back from the loop's end to its start.
    ASSERT_TRUE(run.runUntil(
        [] {
            keepShipUnhurt();
            return manager() != nullptr && manager()->cameraPos.y < manager()->prevCameraPos.y;
        },
        6000))
        << run.topScene();
    EXPECT_EQ(manager()->prevCameraPos.y, 12119.0f);
    EXPECT_LT(manager()->cameraPos.y, 9720.0f + 16.0f);
    EXPECT_GE(manager()->cameraPos.y, 9720.0f);
    run.runToPicture(run.frames() + 2);
    EXPECT_TRUE(run.matches("stage10_shooting_loop"));

    // The later formations at fixed scroll times: the large aircraft's spray, the turrets on the
    // loop's walls, the crevasse risers while the scroll stands still.
    const std::pair<float, const char*> sights[] = {
        {4700.0f, "stage10_shooting_aircraft"}, {5440.0f, "stage10_shooting_turrets"}, {6540.0f, "stage10_shooting_risers"}};
    for (const auto& [time, golden] : sights) {
        // The frame that reaches the time is not known before, so the last stretch is drawn.
        for (const float until : {time - kSightLead, time}) {
            run.setDrawing(until == time);
            ASSERT_TRUE(run.runUntil(
                [at = until] {
                    keepShipUnhurt();
                    return manager()->scrollTime >= at;
                },
                6000))
                << run.topScene();
        }
        EXPECT_TRUE(run.matches(golden));
        run.setDrawing(false);
    }

    // The boss-battle set brings the stage boss in; once its fight is open its life is emptied
    // (the ship here does not fight), and after its explosion the set plays the clear tune to its
    // end and clears the stage.
    ASSERT_TRUE(run.runUntil(
        [] {
            keepShipUnhurt();
            cShootingEnemy12* boss = stageBoss();
            return boss != nullptr && boss->isBattleReady();
        },
        6000))
        << run.topScene();
    run.runToPicture(run.frames() + 2);
    EXPECT_EQ(sApplication::instance()->localParams->currentMusicId, 10);
    EXPECT_FALSE(clearTunePlays());
    EXPECT_TRUE(run.matches("stage10_shooting_boss"));
    // Below its beam life it covers its face and sweeps the screen with the beam.
    stageBoss()->getHitParams()->life = 100.0f;
    ASSERT_TRUE(run.runUntil(
        [] {
            keepShipUnhurt();
            cShootingEnemy12* boss = stageBoss();
            return boss == nullptr || (boss->local().flags & cShootingEnemy12::kFlagBeamFiring) != 0;
        },
        600));
    ASSERT_NE(stageBoss(), nullptr);
    run.runToPicture(run.frames() + 40);
    EXPECT_TRUE(run.matches("stage10_shooting_beam"));
    stageBoss()->getHitParams()->life = 0.0f;
    run.runToPicture(run.frames() + 20);
    EXPECT_TRUE(run.matches("stage10_shooting_boss_explodes"));
    ASSERT_TRUE(run.runUntil(
        [] {
            keepShipUnhurt();
            return clearTunePlays();
        },
        1500));
    EXPECT_EQ(stageBoss(), nullptr);
    EXPECT_EQ(cWorkLinks::shooting().shootingPlayState(), kShootingPlaying);
    ASSERT_TRUE(run.runUntil([] { return getCurrentStageNo() == 11; }, 6000)) << run.topScene();
    ASSERT_TRUE(run.runUntil([&run] { return run.topScene().rfind("cSceneShooting", 0) != 0; }, 300));
    EXPECT_EQ(getShootingManager(), nullptr);
}

TEST(ShootingStageRun, PauseRetriesWithoutReadingAgainAndExitsTheGame) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    writeStageTenSlot(folder);
    ProgramRun run(folder);
    countStgGroupReads();
    reachShootingPlay(run);
    const cShootingManager* first = getShootingManager();
    run.runTo(run.frames() + 30);
    const float scrolled = manager()->scrollTime;

    // The second row, retry, answered "yes".
    run.press(kPauseCode);
    run.runTo(run.frames() + 90);
    run.press(kDownCode);
    run.runTo(run.frames() + 10);
    run.press(kEnterCode);
    run.runTo(run.frames() + 40);
    run.press(kLeftCode);
    run.runTo(run.frames() + 10);
    run.press(kEnterCode);
    ASSERT_TRUE(run.runUntil([first] { return getShootingManager() != nullptr && getShootingManager() != first; }, 600))
        << run.topScene();
    EXPECT_LT(manager()->scrollTime, scrolled);
    EXPECT_EQ(manager()->lives, 9);
    EXPECT_EQ(gStgGroupReads, 1);

    ASSERT_TRUE(run.runUntil(shipsMayAct, 600));
    run.press(kPauseCode);
    run.runTo(run.frames() + 90);
    leavePauseMenuToTitle(run);
    ASSERT_TRUE(run.runUntil([&run] { return run.topScene().rfind("cSceneShooting", 0) != 0 &&
                                             run.topScene() != "cSceneMainGame"; },
                             600))
        << run.topScene();
    EXPECT_EQ(getShootingManager(), nullptr);
    EXPECT_EQ(run.topScene(), "cSceneTitle");
}

} // namespace

namespace {

// Two ships, the first moving to the middle and firing all the way; the first formations of the
// sample script fly over them, at fixed frames from the start of the play: the crossing craft with the item carrier the
// first ship shoots down, then the drifting blocks that guard its shots.
TEST(ShootingStageRun, FormationsFlyFireAndFallToTheShipsShots) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    writeStageTenSlot(folder);
    ProgramRun run(folder);
    reachShootingPlay(run, 2);
    ASSERT_NE(getShootingPlayer(0), nullptr);
    ASSERT_NE(getShootingPlayer(1), nullptr);
    const unsigned start = run.frames();
    run.runTo(run.frames() + 3);
    ASSERT_GT(manager()->players[0].position.x, manager()->cameraPos.x);
    // The first ship moves to the middle, under the item carrier.
    ASSERT_TRUE(run.holdUntil(
        kLeftCode, [] { return manager()->players[0].position.x <= manager()->cameraPos.x; }, 200));
    const std::pair<unsigned, const char*> shots[] = {{290, "stage10_shooting_craft"}, {1530, "stage10_shooting_blocks"}};
    for (const auto& [frame, golden] : shots) {
        run.drawAt(start + frame);
        ASSERT_TRUE(run.holdUntil(
            kAttackCode,
            [&run, start, at = frame] {
                keepShipUnhurt();
                return run.frames() + 1 >= start + at;
            },
            4000));
        EXPECT_EQ(run.frames(), start + frame);
        EXPECT_TRUE(run.matches(golden));
    }
}

} // namespace
