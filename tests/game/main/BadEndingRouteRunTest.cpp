// The second episode's bad ending, as a player continuing a saved game plays it on the keyboard
// alone: the slot at stage 9 with the sword never forged (the episode's start flag still set, the
// forged sword's flag clear) continued through the title and the file select, the stage walked
// from its own start to the winged boss's room, its eyes and its heart struck with jumping
// attacks, the finale's sword user charged and released into the bad ending's last attack, then
// the ending demo of that story, the staff roll (skipped with the menu key once it runs), no
// epilogue, the announcement of what the clear opens and the title. Nothing is moved, set or
// ended from the test; only the boss's life and its eyes' lives are lowered once its battle has
// begun. It is played twice: with no type of the sword user chosen, as most players have him,
// and with his first type. The window is the smallest, so that each drawn frame is cheap.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/Bs10Route.h"
#include "tests/game/main/RouteRun.h"

#include "game/app/GameData.h"
#include "game/app/cSceneEndingDemo.h"
#include "game/boss/bs10/cBs10.h"
#include "game/boss/bs10/cBs10Eye.h"
#include "game/boss/bs10/cBs10Heart.h"
#include "game/event/EventBossManager.h"
#include "game/event/cEvBoss10.h"
#include "game/framework/SlotQueries.h"
#include "game/framework/cBsWork.h"
#include "game/framework/cPlWork.h"
#include "game/gimmick/cGmkBs10Kessrin.h"
#include "game/player/body/cBody.h"
#include "tools/QordataSave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <set>
#include <string>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace badendingrouteruntest {

using EventBoss::cEvBoss10;
using GmkBs10::cGmkBs10Kessrin;

constexpr uint32_t kStage = 9;
constexpr uint32_t kSecondEpisode = 1;
// The story state, and so the ending kind, of the second episode without the forged sword.
constexpr uint32_t kBadEnding = 1;
// The sword user, the gunner and the dog joined (flags 64, 69 and 70).
constexpr uint32_t kJoined = 0x61;
// The word 3 of the story flags: the episode's start flag (96) stands, as it does until the key
// items are forged; the forged sword's flag (97) is clear.
constexpr uint32_t kSwordNotForged = 0x1;
constexpr uint32_t kForgedFlag = 97;
// The sword user's type the new game chose (the file select's type question, which only a player
// who has cleared the final episode with the companions is asked). Without a type chosen, the
// episode's start flag gives him his other moveset until the forging, whose jump attack is a low
// plunge; his first type keeps his first moveset and its jumping slash whatever the story flags
// hold. Both reach the boss's two top eyes from the room's floor.
struct SwordType {
    const char* name;
    uint32_t optionWord;
};
const SwordType kSwordTypes[] = {{"NoTypeChosen", 0}, {"FirstType", 1}};
void PrintTo(const SwordType& type, std::ostream* out) { *out << type.name; }

constexpr float kStartX = 96.0f;
constexpr float kStartFloor = 64.0f;
constexpr unsigned kWalkFrames = 2400;

// The fight: the falling javelins are waited out left of them; then each open eye, and the heart
// once the chest has opened, is struck with a jumping attack from a step beside it (the walk
// between them jumps and attacks too); while the boss changes form the player waits right of its
// poisoned floor.
constexpr float kLastBlowLife = 1.0f;
constexpr uint32_t kEyeCount = 6;
constexpr unsigned kFightFrames = 6000;
// The finale waits for a grounded player within 136 of the camera, which holds at the boss.
constexpr float kReadyLeft = 1060.0f;
constexpr float kReadyRight = 1180.0f;
constexpr unsigned kFinaleFrames = 3000;
// The bad ending's last attack is pictured a while after the slash was released.
constexpr unsigned kLastAttackPicture = 90;

// The bad ending's demo scrolls its text in once its picture has stood for a while.
constexpr unsigned kEndingDemoPicture = 520;
constexpr unsigned kStaffRollWait = 600;
constexpr unsigned kAnnouncePicture = 80;
constexpr unsigned kSceneFrames = 3000;
// Without an epilogue of its own the epilogue scene hands on at once.
constexpr unsigned kNoEpilogueFrames = 10;
// The system flags the clear of the bad ending sets: the cleared game, its story's mark and the
// episode it opens (the announcement names it).
const std::vector<uint32_t> kClearFlags = {0, 7, 3};
// The final episode, which only the good ending opens.
constexpr uint32_t kFinalEpisodeFlag = 4;

void writeStageNineSlotUnforged(const ProgramFolder& folder, uint32_t swordType) {
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1},
                   {"episode", kSecondEpisode},
                   {"optionWord", swordType},
                   {"difficulty", 1},
                   {"stage", kStage},
                   {"lives", 3},
                   {"flags", {0, 0, kJoined, kSwordNotForged}},
                   {"stageStatus", {0, 3, 3, 3, 3, 3, 3, 3, 0, 1}},
                   {"levels", {1, 1, 1, 1, 2, 1, 1, 1}}});
}


class BadEndingRouteRun : public testing::TestWithParam<SwordType> {};

TEST_P(BadEndingRouteRun, APlayerWhoNeverForgedTheSwordPlaysStageNineToTheBadEndingAndBackToTheTitle) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    writeStageNineSlotUnforged(folder, GetParam().optionWord);
    ProgramRun run(folder);
    cPlWork* body = playStageFromSlot(run);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(getCurrentStageNo(), kStage);
    EXPECT_EQ(getStoryState(), kBadEnding);
    EXPECT_EQ(body->getPosition().x, kStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, kStartFloor);
    const auto* swordUserBody = dynamic_cast<const PlBase::cBody*>(body);
    ASSERT_NE(swordUserBody, nullptr);
    EXPECT_EQ(swordUserBody->isKessrinEnhanced(), GetParam().optionWord == 0) << "the moveset of the slot's type";
    const uint32_t lives = GameData::getCurrentGameData()->getLives();

    // From the start through the doorway into the room and its boss line.
    const auto atTheLine = [] {
        EventBoss::cManager* line = bossEventInSlot(cEvBoss10::kSlot);
        return line != nullptr && line->isRunning();
    };
    ASSERT_TRUE(run.holdUntil(kRightCode, atTheLine, kWalkFrames)) << body->getPosition().x;
    auto* fight = dynamic_cast<cEvBoss10*>(bossEventInSlot(cEvBoss10::kSlot));
    ASSERT_NE(fight, nullptr);
    ASSERT_TRUE(run.runUntil([fight] { return fight->battleState == cEvBoss10::kStateBattle; }, kSceneFrames))
        << fight->battleState;
    auto* boss = dynamic_cast<Bs10::cBs10Body*>(fight->boss.get());
    ASSERT_NE(boss, nullptr);
    boss->getHitParams()->life = kLastBlowLife;

    // The battle to its end: the eyes, the form change, the heart.
    std::vector<int32_t> states{fight->battleState};
    const auto note = [&states, fight] {
        if (fight->battleState != states.back()) states.push_back(fight->battleState);
    };
    bs10route::Striker striker(*body, *boss);
    for (unsigned frame = 0; frame < kFightFrames && fight->battleState == cEvBoss10::kStateBattle; ++frame) {
        run.holdKeys(striker.keys());
        run.runTo(run.frames() + 1);
        note();
    }
    run.holdKeys({});
    ASSERT_EQ(fight->battleState, cEvBoss10::kStateBattleOver) << "eyes down: " << int(boss->deadEyeCount);
    EXPECT_EQ(boss->deadEyeCount, kEyeCount);
    EXPECT_EQ(GameData::getCurrentGameData()->getLives(), lives) << "no life lost on the way or in the fight";

    // The finale: back to the middle of the view, where the player becomes the sword user, who
    // charges standing still; the attack key held at the full charge releases the slash, which
    // without the forged sword falls short and the bad ending's last attack follows.
    ASSERT_TRUE(run.runUntil(
        [&] {
            const float x = body->getPosition().x;
            run.holdKeys(x < kReadyLeft ? std::vector<uint32_t>{kRightCode}
                                        : x > kReadyRight ? std::vector<uint32_t>{kLeftCode} : std::vector<uint32_t>{});
            note();
            return static_cast<bool>(fight->swordUsers[0]);
        },
        kFinaleFrames));
    run.holdKeys({});
    auto* swordUser = dynamic_cast<cGmkBs10Kessrin*>(fight->swordUsers[0].get());
    ASSERT_NE(swordUser, nullptr);
    ASSERT_TRUE(run.runUntil(
        [&] {
            note();
            return swordUser->busy == cGmkBs10Kessrin::kCharging && swordUser->charge >= cGmkBs10Kessrin::kChargeFull;
        },
        kFinaleFrames));
    ASSERT_TRUE(run.holdUntil(kAttackCode, [swordUser] { return swordUser->busy == cGmkBs10Kessrin::kReleased; }, 60));
    const unsigned released = run.frames();
    ASSERT_TRUE(run.runUntil(
        [&] {
            note();
            return run.frames() >= released + kLastAttackPicture;
        },
        kFinaleFrames));
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("bad_ending_route_last_attack"));
    ASSERT_TRUE(run.runUntil(
        [&] {
            note();
            return fight->concluded;
        },
        kFinaleFrames));
    EXPECT_TRUE(routerun::foughtToItsDefeat(*fight, states));
    EXPECT_FALSE(isGameDataFlagSet(kForgedFlag)) << "the sword stays unforged";

    // The episode ends: the ending demo of the bad ending, the staff roll, skipped with the menu
    // key once it has run a while, no epilogue, and the announcement, confirmed, back to the title.
    ASSERT_NO_FATAL_FAILURE(bs10route::pictureScene(run, "cSceneEndingDemo", kEndingDemoPicture, "bad_ending_route_ending_demo"));
    const auto* demo = dynamic_cast<const cSceneEndingDemo*>(run.top());
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->kind, int32_t(kBadEnding));
    EXPECT_STREQ(demo->textKey.getCStr(), "ENDING_DEMO_EP2_BAD");
    ASSERT_TRUE(run.runUntilTop("cSceneCredit", kSceneFrames)) << run.topScene();
    run.runTo(run.frames() + kStaffRollWait);
    ASSERT_EQ(run.topScene(), "cSceneCredit");
    run.press(kPauseCode);
    ASSERT_TRUE(run.runUntil([&run] { return run.topScene() != "cSceneCredit"; }, kSceneFrames));
    ASSERT_TRUE(run.runUntil([&run] { return run.topScene() != "cSceneEpilogue"; }, kNoEpilogueFrames))
        << "the bad ending has no epilogue";
    ASSERT_NO_FATAL_FAILURE(bs10route::pictureScene(run, "cSceneAnnounce", kAnnouncePicture, "bad_ending_route_announce"));
    run.press(kEnterCode);
    ASSERT_TRUE(run.runUntilTop("cSceneTitle", kSceneFrames)) << run.topScene();
    run.runTo(run.frames() + 60);

    const nlohmann::json system =
        qordata::dumpSaveImage(readBytes(folder.systemFile()), qordata::SaveKind::kSystem)["record"];
    const uint32_t flags = system["flags"];
    for (uint32_t flag : kClearFlags) EXPECT_NE(flags & (1u << flag), 0u) << "system flag " << flag;
    EXPECT_EQ(flags & (1u << kFinalEpisodeFlag), 0u) << "the final episode stays closed";
}

INSTANTIATE_TEST_SUITE_P(SwordTypes, BadEndingRouteRun, testing::ValuesIn(kSwordTypes),
                         [](const testing::TestParamInfo<SwordType>& info) { return std::string(info.param.name); });

}  // namespace badendingrouteruntest
