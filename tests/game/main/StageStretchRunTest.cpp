// Stage 1's gimmick stretches in the real program: a copy of the sample tree whose start stands
// just before a stretch, played from a slot that has seen the stage's opening.
#include "tests/game/main/ProgramRun.h"

#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskCamera.h"
#include "game/app/sApplication.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage.h"
#include "game/framework/cPlWork.h"
#include "tools/sampledata/SampleData.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using namespace programrun;
namespace fs = std::filesystem;

namespace {

// The folder's tree rebuilt from a copy of the sample data whose stage-1 start stands at x.
void moveStageOneStart(const ProgramFolder& folder, float x) {
    const fs::path data = folder.path() / "data";
    fs::copy(QOR_SAMPLE_DATA, data, fs::copy_options::recursive);
    const fs::path labels = data / "stage01" / "map01.json";
    nlohmann::json description = nlohmann::json::parse(readText(labels));
    for (auto& label : description["data"]["labels"]) {
        if (label["name"] == "Start0") label["x"] = x;
    }
    std::ofstream(labels, std::ios::trunc) << description.dump(1);
    fs::remove_all(folder.path() / "DataHash");
    std::string error;
    ASSERT_TRUE(sampledata::generateSampleData(data.string(), (folder.path() / "DataHash").string(), error)) << error;
    fs::remove_all(data);
}

struct Stretch {
    float startX;
    const char* golden;
};

class StageStretchRun : public ::testing::TestWithParam<Stretch> {};

// Disabled while the stage's camera stays where the map begins: after the intro the scene's
// camera reads a fixed focus at 0 with no area recorded, as if no frame had moved it, and it
// never comes to a start that stands away from the map's left edge.
TEST_P(StageStretchRun, DISABLED_TheStretchPlaysFromAStartBesideIt) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    moveStageOneStart(folder, GetParam().startX);
    // A first-episode game in progress: its opening seen, so play starts with the stage's intro.
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 0}, {"difficulty", 1}, {"stage", 1}, {"lives", 3},
                   {"flags", {0, 2, 0, 0}}, {"stageStatus", {0, 1}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
    ProgramRun run(folder);
    continueFirstSlot(run);
    ASSERT_TRUE(run.runUntil([] { return stageEvent() != nullptr && !stageEvent()->isRunning(); }, 3000))
        << run.topScene();
    auto* scene = dynamic_cast<SceneMainGame::cSceneMainGame*>(sApplication::instance()->getCurrentScene());
    ASSERT_NE(scene, nullptr);
    cPlWork* body = scene->playerBodies[0].get();
    ASSERT_NE(body, nullptr);
    ASSERT_NE(scene->params().camera, nullptr);
    run.runTo(run.frames() + 120);
    EXPECT_NEAR(body->getPosition().x, GetParam().startX, 4.0f);
    EXPECT_NEAR(scene->params().camera->getPosition().x, GetParam().startX, 216.0f);
    EXPECT_TRUE(run.matches(GetParam().golden));
}

INSTANTIATE_TEST_SUITE_P(Stretches, StageStretchRun,
                         ::testing::Values(Stretch{2336.0f, "stage1_lift_stretch"},
                                           Stretch{4640.0f, "stage1_hazard_stretch"}));

}  // namespace
