// Between the stages in the real program: the road map after the first stage, and the boss-rush
// menu pushed over the title (the title menu offers no boss-rush item), with its start into slot
// 32 and its way back to the title.
#include "tests/game/main/ProgramRun.h"

#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/app/cSceneBossRushMenu.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskBackup.h"
#include "game/app/cScene.h"
#include "game/app/SceneFunctions.h"
#include "tools/QordataSave.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace programrun;

namespace {

constexpr uint32_t kBossRushSlot = SceneMainGame::cSceneMainGame::kBossRushSlot;

// Answers the question the menu has open with "yes".
void answerYes(ProgramRun& run) {
    run.runTo(run.frames() + 40);
    run.press(kLeftCode);
    run.runTo(run.frames() + 10);
    run.press(kEnterCode);
}

TEST(StageChoiceRun, TheRoadMapShowsTheWayToTheSecondStage) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    startFirstStage(run);
    ASSERT_TRUE(run.runUntil(
        [&] {
            run.endStagePlay();
            return run.topScene() == "cSceneRoadMap";
        },
        1000))
        << run.topScene();
    run.runTo(run.frames() + 150);
    EXPECT_TRUE(run.matches("road_map"));
}

nlohmann::json systemRecord(const ProgramFolder& folder) {
    return qordata::dumpSaveImage(readBytes(folder.systemFile()), qordata::SaveKind::kSystem)["record"];
}

TEST(StageChoiceRun, AStartSavesTheSettingsAndPlaysSlot32FromTheHubWithoutASlotFile) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    openBossRushMenu(run);
    // The row above the first is the start.
    run.press(kUpCode);
    run.runTo(run.frames() + 10);
    run.press(kEnterCode);
    answerYes(run);
    ASSERT_TRUE(run.runUntil([&] { return run.topScene() == "cSceneMainGame"; }, 200));
    ASSERT_TRUE(run.runUntil([&] { return run.endStagePlay(); }, 1000));
    EXPECT_EQ(GameData::gameDataTable().entries[kBossRushSlot].params().stage, 13u);

    // The file the start's save wrote holds the settings the menu chose.
    const SystemData::cSystemData::LocalParams& chosen = SystemData::cSystemData::instance()->params();
    const nlohmann::json record = systemRecord(folder);
    EXPECT_EQ(record["currentSlot"], kBossRushSlot);
    EXPECT_EQ(record["bossRushDifficulty"], chosen.bossRushDifficulty);
    EXPECT_EQ(record["bossRushBossDifficulty"], chosen.bossRushBossDifficulty);
    EXPECT_EQ(record["bossRushOption"], chosen.bossRushOption);

    // The hub's end leads to the first boss stage; slot 32 is never written.
    ASSERT_TRUE(run.runUntil(
        [&] {
            run.endStagePlay();
            return GameData::gameDataTable().entries[kBossRushSlot].params().stage == 1;
        },
        1000));
    EXPECT_EQ(GameData::gameDataTable().entries[kBossRushSlot].params().bossRushCounter, 1u);
    run.runTo(run.frames() + 120);
    EXPECT_FALSE(std::filesystem::exists(folder.bin() / cTaskBackup::gameFileName(kBossRushSlot)));
}

TEST(StageChoiceRun, ReturnGoesBackToTheTitleWithoutASaveAndTheTitleQuits) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    const std::vector<uint8_t> before = readBytes(folder.systemFile());
    ProgramRun run(folder);
    openBossRushMenu(run);
    run.press(kEscapeCode);
    answerYes(run);
    ASSERT_TRUE(run.runUntil([&] { return run.topScene() == "cSceneTitle"; }, 300)) << run.topScene();
    run.runTo(run.frames() + 120);
    run.press(kEnterCode);  // the prompt
    run.runTo(run.frames() + 40);
    for (int item = 0; item < 4; ++item) {
        run.press(kDownCode);
        run.runTo(run.frames() + 10);
    }
    run.press(kEnterCode);
    EXPECT_TRUE(run.runUntilEnded(600));
    EXPECT_EQ(readBytes(folder.systemFile()), before);
}

} // namespace
