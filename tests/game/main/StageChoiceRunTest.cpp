// Between the stages in the real program: the road map after the first stage, and the boss-rush
// menu pushed over the title (the title menu offers no boss-rush item), with its start into slot
// 32 and its way back to the title.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/TextFrames.h"

#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/app/cSceneBossRushClear.h"
#include "game/app/cSceneBossRushMenu.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskBackup.h"
#include "game/app/cScene.h"
#include "game/app/SceneFunctions.h"
#include "game/menu/SubBossRushClear.h"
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
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        ProgramFolder folder;
        textframes::useWindowScale(folder, scale);
        prepareReturningFolder(folder);
        ProgramRun run(folder);
        startFirstStage(run);
        ASSERT_TRUE(run.runUntil([&] { return run.endStagePlay(); }, 300));
        // The first episode's stage 1 ends with the exorcist's meeting, its lines confirmed in turn,
        // and her tutorial, left by walking right past its line.
        for (int i = 0; i < 120 && run.topScene() != "cSceneRoadMap"; ++i) {
            run.press(kEnterCode);
            run.hold(kRightCode, 20);
        }
        ASSERT_EQ(run.topScene(), "cSceneRoadMap");
        run.runToPicture(run.frames() + 150);
        EXPECT_TRUE(textframes::matchesAt(run, scale, "road_map"));
        EXPECT_TRUE(textframes::textsInFrames(run));
    }
}

// The menu's start row, confirmed, into the main game.
void startBossRush(ProgramRun& run) {
    // The row above the first is the start.
    run.press(kUpCode);
    run.runTo(run.frames() + 10);
    run.press(kEnterCode);
    answerYes(run);
    ASSERT_TRUE(run.runUntil([&] { return run.topScene() == "cSceneMainGame"; }, 200));
}

// From a menu that takes input: "Return", answered "yes", back to the title; there the prompt
// and the title menu's last item, "Quit", until the program ends.
void returnToTitleAndQuit(ProgramRun& run) {
    run.press(kEscapeCode);
    answerYes(run);
    ASSERT_TRUE(run.runUntil([&] { return run.topScene() == "cSceneTitle"; }, 300)) << run.topScene();
    run.runTo(run.frames() + 120);
    run.press(kEnterCode);
    run.runTo(run.frames() + 40);
    for (int item = 0; item < 4; ++item) {
        run.press(kDownCode);
        run.runTo(run.frames() + 10);
    }
    run.press(kEnterCode);
    ASSERT_TRUE(run.runUntilEnded(600));
}

nlohmann::json systemRecord(const ProgramFolder& folder) {
    return qordata::dumpSaveImage(readBytes(folder.systemFile()), qordata::SaveKind::kSystem)["record"];
}

TEST(StageChoiceRun, AStartSavesTheSettingsAndPlaysSlot32FromTheHubWithoutASlotFile) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    openBossRushMenu(run);
    ASSERT_NO_FATAL_FAILURE(startBossRush(run));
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

// The hub's exit before its right wall: walking right onto it ends the hub, and the first boss
// stage follows.
TEST(StageChoiceRun, WalkingOntoTheHubsExitEndsItAndTheFirstBossStageFollows) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    openBossRushMenu(run);
    ASSERT_NO_FATAL_FAILURE(startBossRush(run));
    EXPECT_EQ(GameData::gameDataTable().entries[kBossRushSlot].params().stage, 13u);
    ASSERT_TRUE(run.holdUntil(kRightCode,
                              [] { return GameData::gameDataTable().entries[kBossRushSlot].params().stage == 1; },
                              1500));
}

TEST(StageChoiceRun, ReturnGoesBackToTheTitleWithoutASaveAndTheTitleQuits) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    const std::vector<uint8_t> before = readBytes(folder.systemFile());
    ProgramRun run(folder);
    openBossRushMenu(run);
    ASSERT_NO_FATAL_FAILURE(returnToTitleAndQuit(run));
    EXPECT_EQ(readBytes(folder.systemFile()), before);
}

// The whole boss rush: every stage ends as its event would, the clear screen follows the last,
// records the clear and the released rows and saves them, and a fresh menu comes back; its
// "Return" leads to the title, which quits. Slot 32 is never written.
TEST(StageChoiceRun, AWonBossRushShowsTheClearScreenAndItsRecordOutlivesTheProgram) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    const uint32_t flagsBefore = systemRecord(folder)["flags"];
    ProgramRun run(folder);
    openBossRushMenu(run);
    ASSERT_NO_FATAL_FAILURE(startBossRush(run));

    // The hub comes between the boss stages; the ninth stage plays on the eighth's map.
    std::vector<uint32_t> played;
    ASSERT_TRUE(run.runUntil(
        [&] {
            if (run.endStagePlay()) {
                const uint32_t stage = GameData::gameDataTable().entries[kBossRushSlot].params().stage;
                if (played.empty() || played.back() != stage) played.push_back(stage);
            }
            return run.topScene() == "cSceneBossRushClear";
        },
        20000))
        << run.topScene() << " after " << played.size() << " stages";
    EXPECT_EQ(played, (std::vector<uint32_t>{13, 1, 13, 2, 13, 3, 13, 4, 13, 5, 13, 6, 13, 7, 13, 8, 13, 9, 13, 11}));
    const auto* scene = dynamic_cast<SceneBossRushClear::cSceneBossRushClear*>(run.top());
    ASSERT_NE(scene, nullptr);
    const auto* screen = dynamic_cast<cSubBossRushClear*>(scene->subScreen());
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(run.runUntil([&] { return screen->running; }, 300));
    run.runToPicture(run.frames() + unsigned(cSubBossRushClear::kMinimumFrames) + 10);
    EXPECT_TRUE(run.matches("bossrush_clear"));

    // The decide key, and again for the message that the first clear released the menu's rows.
    run.press(kEnterCode);
    ASSERT_TRUE(run.runUntil([&] { return screen->message && !screen->message->isBusy(); }, 300));
    run.press(kEnterCode);
    ASSERT_TRUE(run.runUntil([&] { return run.topScene() == "cSceneBossRushMenu"; }, 600)) << run.topScene();
    run.runTo(run.frames() + 150);
    ASSERT_NO_FATAL_FAILURE(returnToTitleAndQuit(run));

    // The clear of the style played (the first) and the two rows every clear releases, kept.
    const nlohmann::json record = systemRecord(folder);
    EXPECT_EQ(record["bossRushDifficulty"], 0u);
    EXPECT_EQ(record["flags"].get<uint32_t>(), flagsBefore | 1u << 13 | 1u << 16 | 1u << 17);
    EXPECT_FALSE(std::filesystem::exists(folder.bin() / cTaskBackup::gameFileName(kBossRushSlot)));
}

} // namespace
