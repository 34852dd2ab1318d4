// Stage 1's gimmick stretches in the real program: a copy of the sample tree whose start stands
// just before a stretch, played from a slot that has seen the stage's opening.
#include "tests/game/main/ProgramRun.h"

#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage.h"
#include "game/framework/work/cPlWork.h"

#include <gtest/gtest.h>

#include <ostream>
#include <nlohmann/json.hpp>


using namespace programrun;
namespace fs = std::filesystem;

namespace {

// The folder's tree rebuilt from a copy of the sample data whose stage-1 start stands at x.
void moveStageOneStart(const ProgramFolder& folder, float x) {
    moveStageStart(folder, "stage01/map01.json", x);
}

struct Stretch {
    float startX;
    const char* golden;
    // How long the player walks right before the picture: until the stretch's works show.
    unsigned walkFrames = 60;
};

// Named by its golden frame, so that the test names stay the same from build to build.
void PrintTo(const Stretch& s, std::ostream* os) { *os << s.golden; }

class StageStretchRun : public ::testing::TestWithParam<Stretch> {};

// From a start beside the stretch the player walks right into it and the camera comes along:
// the whole stage is one room, so nothing holds the view back where the map begins.
TEST_P(StageStretchRun, TheStretchPlaysFromAStartBesideIt) {
    const float startX = GetParam().startX;
    ProgramFolder folder;
    prepareReturningFolder(folder);
    moveStageOneStart(folder, startX);
    // A first-episode game in progress: the sword user in the party and the opening seen, so
    // play starts with the stage's intro.
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 0}, {"difficulty", 1}, {"stage", 1}, {"lives", 3},
                   {"flags", {0, 2, 1, 0}}, {"stageStatus", {0, 1}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
    ProgramRun run(folder);
    continueFirstSlot(run);
    // The stage's event exists, idle, from the stage's set-up on: the intro has to start first.
    ASSERT_TRUE(run.runUntil([] { return stageEvent() != nullptr && stageEvent()->isRunning(); }, 3000))
        << run.topScene();
    ASSERT_TRUE(run.runUntil([] { return !stageEvent()->isRunning(); }, 1500)) << "the intro";
    auto* scene = dynamic_cast<SceneMainGame::cSceneMainGame*>(sApplication::instance()->getCurrentScene());
    ASSERT_NE(scene, nullptr);
    cPlWork* body = scene->playerBodies[0].get();
    ASSERT_NE(body, nullptr);
    const cTaskCamera* camera = scene->params().camera;
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(body->getPosition().x, startX, 4.0f);
    EXPECT_NEAR(camera->getPosition().x, startX, 216.0f);

    run.hold(kRightCode, GetParam().walkFrames);
    run.runToPicture(run.frames() + 30);
    EXPECT_GT(body->getPosition().x, startX + 32.0f) << "the player walks on";
    EXPECT_GT(camera->getPosition().x, startX) << "the camera follows";
    EXPECT_NEAR(camera->getPosition().x, body->getPosition().x, 216.0f);
    EXPECT_TRUE(run.matches(GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(Stretches, StageStretchRun,
                         ::testing::Values(Stretch{2336.0f, "stage1_lift_stretch"},
                                           Stretch{4640.0f, "stage1_hazard_stretch"},
                                           Stretch{7616.0f, "stage1_em20_stretch"},
                                           Stretch{9568.0f, "stage1_generator_stretch"},
                                           Stretch{10784.0f, "stage1_room_10752"},
                                           Stretch{12384.0f, "stage1_room_12288"},
                                           Stretch{13856.0f, "stage1_room_13824"},
                                           Stretch{16160.0f, "stage1_room_16128"},
                                           Stretch{18624.0f, "stage1_water_stretch"},
                                           Stretch{21232.0f, "stage1_swarm_21200", 150},
                                           Stretch{23136.0f, "stage1_swarm_23104", 150}));

}  // namespace
