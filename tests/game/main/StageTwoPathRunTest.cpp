// Sample stage 2 in the real program: from the start the player walks right and hops up the
// long stairs into the corridor above the mushroom's ivy shaft.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/VirtualPad.h"

#include "game/app/cSceneMainGame.h"
#include "game/app/sApplication.h"
#include "game/event/EventStage.h"
#include "game/framework/work/cPlWork.h"

#include <gtest/gtest.h>

using namespace programrun;

namespace {

TEST(StageTwoPathRun, TheStartWalksUpToTheShaftCorridor) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    calibrateFirstPad(folder);
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 0}, {"difficulty", 1}, {"stage", 2}, {"lives", 3},
                   {"flags", {0, 2, 0x11, 0}}, {"stageStatus", {0, 3, 3, 3}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    ProgramRun run(folder);
    continueFirstSlot(run);
    ASSERT_TRUE(run.runUntil([] { return stageEvent() != nullptr && stageEvent()->isRunning(); }, 1500))
        << run.topScene();
    ASSERT_TRUE(run.runUntil([] { return !stageEvent()->isRunning(); }, 1500)) << "the intro";
    auto* scene = dynamic_cast<SceneMainGame::cSceneMainGame*>(sApplication::instance()->getCurrentScene());
    ASSERT_NE(scene, nullptr);
    cPlWork* body = scene->playerBodies[0].get();
    ASSERT_NE(body, nullptr);
    const auto arrived = [&] { return body->getPosition().x > 19840.0f; };
    // The pad holds right the whole way; where a stair stops the walk, the keyboard's jump is
    // held to the top of a hop.
    int still = 0;
    QorVec3 last = body->getPosition();
    int hops = 0;  // the stairs are 154
    pad.holdUntil(run, kDpadRight, [&] {
        const QorVec3 p = body->getPosition();
        still = (p.x > last.x + 0.01f || p.y != last.y) ? 0 : still + 1;
        last = p;
        if (still >= 4 && !arrived()) {
            ++hops;
            still = 0;
            run.hold(kJumpCode, 14);
        }
        return arrived() || hops > 400;
    }, 40000);
    EXPECT_TRUE(arrived()) << hops << " hops, stopped at " << body->getPosition().x << ", " << body->getPosition().y;
    // The corridor's floor: its top at 2528.
    EXPECT_NEAR(body->getPosition().y, 2528.0f, 1.0f);
}

}  // namespace
