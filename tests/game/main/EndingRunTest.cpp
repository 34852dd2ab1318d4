// A cleared first episode in the real program: a saved slot at the episode's last stage, loaded
// from the file select; the stage ends as its stage event would, and the ending picture, the
// staff roll and the announcement follow to the title, each scene seen on its way.
#include "tests/game/main/ProgramRun.h"

#include "game/app/GameData.h"
#include "game/app/cScene.h"
#include "game/app/cTaskBackup.h"
#include "tools/QordataSave.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

using namespace programrun;

namespace {

// Slot 0: the first episode on its last stage, Kessrin in the party, on the veteran style.
void writeLastStageSlot(const ProgramFolder& folder) {
    const nlohmann::json fields = {{"recordVersion", 1}, {"episode", 0},     {"difficulty", 1},
                                   {"stage", 8},         {"saveTime", 1700000000}, {"flags", {0, 0, 1, 0}},
                                   {"lives", 3},         {"levels", {1, 1, 1, 1, 2, 1, 1, 1}},
                                   {"stageStatus", {0, 3, 3, 3, 3, 3, 3, 3, 1}}};
    std::string error;
    auto image = qordata::buildSaveImage(qordata::SaveKind::kGame, qordata::currentSaveVersion(qordata::SaveKind::kGame),
                                         fields, error);
    ASSERT_TRUE(image.has_value()) << error;
    writeBytes(folder.bin() / cTaskBackup::gameFileName(0), *image);
}

bool flagOf(const nlohmann::json& words, uint32_t flag) {
    return (words[flag / 32].get<uint32_t>() & (1u << (flag % 32))) != 0;
}

TEST(EndingRun, TheLastStageOfTheFirstEpisodeEndsInTheWholeEndingAndTheTitle) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    writeLastStageSlot(folder);
    ProgramRun run(folder);
    continueFirstSlot(run);
    ASSERT_TRUE(run.runUntil([&] { return run.topScene() == "cSceneMainGame"; }, 600)) << run.topScene();

    ASSERT_TRUE(run.runUntil(
        [&] {
            run.endStagePlay();
            return run.topScene() == "cSceneEndingDemo";
        },
        3000))
        << run.topScene();

    // Each scene in turn, and a picture of it once it has shown for a while; the announcement
    // waits for the decide key.
    const std::map<std::string, std::pair<unsigned, const char*>> pictures = {
        // The ending text comes 120 frames after the picture's main wait of 300.
        {"cSceneEndingDemo", {520, "ending_demo"}},
        {"cSceneCredit", {400, "ending_credits"}},
        {"cSceneAnnounce", {80, "ending_announce"}},
    };
    std::vector<std::string> seen;
    unsigned since = 0;
    const auto follow = [&](const char* last) {
        return [&, last] {
            const std::string name = run.topScene();
            auto it = pictures.find(name);
            if (seen.empty() || name != seen.back()) {
                since = run.frames();
                seen.push_back(name);
                if (it != pictures.end()) run.drawAt(since + it->second.first);
            }
            const bool shown = it != pictures.end() && run.frames() == since + it->second.first;
            if (shown) {
                EXPECT_TRUE(run.matches(it->second.second)) << name;
            }
            return name == last && (it == pictures.end() || shown);
        };
    };
    ASSERT_TRUE(run.runUntil(follow("cSceneAnnounce"), 20000)) << run.topScene();
    run.press(kEnterCode);
    ASSERT_TRUE(run.runUntil(follow("cSceneTitle"), 1000)) << run.topScene();
    // The epilogue has nothing for this story and hands over within its first frame.
    EXPECT_EQ(seen, (std::vector<std::string>{"cSceneEndingDemo", "cSceneCredit", "cSceneAnnounce", "cSceneTitle"}));
    run.runTo(run.frames() + 60);

    const nlohmann::json system =
        qordata::dumpSaveImage(readBytes(folder.systemFile()), qordata::SaveKind::kSystem)["record"];
    const uint32_t flags = system["flags"];
    for (uint32_t flag : {0u, 2u, 6u}) EXPECT_NE(flags & (1u << flag), 0u) << flag;
    const nlohmann::json slot =
        qordata::dumpSaveImage(readBytes(folder.bin() / cTaskBackup::gameFileName(0)), qordata::SaveKind::kGame)["record"];
    EXPECT_TRUE(flagOf(slot["flags"], 0));
}

} // namespace
