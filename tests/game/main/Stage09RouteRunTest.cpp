// Stage 9 and the ending that follows it, as a player continuing a saved game of the second
// episode plays them on the keyboard alone: the slot (the sword forged, so the good ending's
// story) continued through the title and the file select, the start floor walked from the stage's
// own start, the lantern struck for its score, the gunner switched in for his sub-weapon and the
// sword user switched back, the winged boss's room, its eyes and its heart struck with jumping
// slashes, the finale's sword user charged and released, then the ending demo, the staff roll
// (skipped with the menu key once it runs), the bonfire epilogue talked through and the
// announcement, back to the title. Nothing is moved, set or ended from the test; only the boss's
// life and its eyes' lives are lowered once its battle has begun. The window is the smallest, so
// that each drawn frame is cheap.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/Bs10Route.h"
#include "tests/game/main/RouteRun.h"

#include "engine/core/QorSSceneContext.h"
#include "game/app/GameData.h"
#include "game/boss/bs10/cBs10.h"
#include "game/boss/bs10/cBs10Eye.h"
#include "game/boss/bs10/cBs10Heart.h"
#include "game/event/EventBossManager.h"
#include "game/event/cEvBoss10.h"
#include "game/framework/SlotQueries.h"
#include "game/framework/cBsWork.h"
#include "game/framework/cPlWork.h"
#include "game/gimmick/cGmkBs10Kessrin.h"
#include "game/player/item/ItmStd.h"
#include "game/player/registry/PlayerGameData.h"
#include "tools/QordataSave.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace stage09routeruntest {

using EventBoss::cEvBoss10;
using GmkBs10::cGmkBs10Kessrin;

constexpr uint32_t kStage = 9;
// The second episode with the sword forged (story flag 97, the word 3 bit 1): the good ending,
// whose epilogue plays on the bonfire stage.
constexpr uint32_t kSecondEpisode = 1;
constexpr uint32_t kGoodEnding = 2;
// The sword user, the gunner and the dog joined (flags 64, 69 and 70).
constexpr uint32_t kJoined = 0x61;
constexpr uint32_t kSwordForged = 0x2;
constexpr uint32_t kSwordUser = 0;
constexpr uint32_t kGunner = 5;
// The first player's default keys of the character switches, forwards and backwards.
constexpr uint32_t kSwitchForwardCode = 5;
constexpr uint32_t kSwitchBackCode = 17;
constexpr unsigned kSwitchFrames = 60;

// The start floor: "Start0" and the floor it stands on.
constexpr float kStartX = 96.0f;
constexpr float kStartFloor = 64.0f;
// The lantern over the floor at x 400 (its first look, holding the fourth score); the player
// strikes it from a step short of it and the score drops where it hung.
constexpr float kLanternStrike = 376.0f;
constexpr uint32_t kLanternItem = 11;
constexpr unsigned kDropFrames = 30;
// The gunner's second sub-weapon lies on the floor at x 640.
constexpr float kSwitchAt = 560.0f;
constexpr float kPastSubWeapon = 700.0f;
constexpr uint32_t kSecondSubWeapon = 2;
constexpr unsigned kWalkFrames = 1500;

// The fight: the falling javelins are waited out left of them; then each open eye, and the heart
// once the chest has opened, is struck with a jumping slash from a step beside it (the walk
// between them jumps and slashes too); while the boss changes form the player waits right of
// its poisoned floor.
constexpr float kLastBlowLife = 1.0f;
constexpr uint32_t kEyeCount = 6;
constexpr unsigned kFightFrames = 6000;
// The fight is pictured once the left eyes are down.
constexpr uint32_t kPicturedEyes = 3;
// The finale waits for a grounded player within 136 of the camera, which holds at the boss.
constexpr float kReadyLeft = 1060.0f;
constexpr float kReadyRight = 1180.0f;
constexpr unsigned kFinaleFrames = 3000;

// The scenes after the stage, each pictured once it has shown for a while.
constexpr unsigned kEndingDemoPicture = 300;
constexpr unsigned kStaffRollPicture = 600;
constexpr unsigned kEpiloguePicture = 420;
constexpr unsigned kAnnouncePicture = 80;
constexpr unsigned kConfirmPeriod = 30;
constexpr unsigned kSceneFrames = 3000;
// The system flags the clear of the good ending sets: the cleared game, its story's mark and the
// final episode it opens.
const std::vector<uint32_t> kClearFlags = {0, 4, 7};

void writeStageNineSlot(const ProgramFolder& folder) {
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1},
                   {"episode", kSecondEpisode},
                   {"difficulty", 1},
                   {"stage", kStage},
                   {"lives", 3},
                   {"flags", {0, 0, kJoined, kSwordForged}},
                   {"stageStatus", {0, 3, 3, 3, 3, 3, 3, 3, 0, 1}},
                   {"levels", {1, 1, 1, 1, 2, 1, 1, 1}}});
}

GameData::cGameData& current() { return *GameData::getCurrentGameData(); }


TEST(Stage09RouteRun, APlayerContinuingAtStageNinePlaysItFromItsStartThroughTheFinaleAndTheWholeEndingToTheTitle) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    writeStageNineSlot(folder);
    ProgramRun run(folder);
    cPlWork* body = playStageFromSlot(run);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(getCurrentStageNo(), kStage);
    EXPECT_EQ(getStoryState(), kGoodEnding);
    EXPECT_EQ(body->getPosition().x, kStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, kStartFloor);
    const uint32_t lives = current().getLives();

    // The lantern: a blow breaks it, its score drops onto the floor and the walk on takes it.
    ASSERT_TRUE(run.holdUntil(kRightCode, [body] { return body->getPosition().x >= kLanternStrike; }, 600));
    ASSERT_EQ(routerun::itemOfKind(kLanternItem), nullptr);
    run.press(kAttackCode);
    run.runTo(run.frames() + kDropFrames);
    ItmStd::cBody::SPtr score(routerun::itemOfKind(kLanternItem));
    ASSERT_TRUE(score) << "the lantern's score";
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("stage09_route_lantern"));
    const uint32_t scoreBefore = current().params().score;

    // The gunner switched in before his sub-weapon and walked over it; the sword user back.
    ASSERT_TRUE(run.holdUntil(kRightCode, [body] { return body->getPosition().x >= kSwitchAt; }, 600));
    EXPECT_EQ(score->workFlags & 1u, 1u) << "the lantern's score was picked up";
    EXPECT_GT(current().params().score, scoreBefore);
    run.press(kSwitchForwardCode);
    run.runTo(run.frames() + kSwitchFrames);
    ASSERT_EQ(getPlayerCharacter(0), kGunner);
    EXPECT_EQ(current().params().player.level[kGunner], 1u);
    ASSERT_TRUE(run.holdUntil(kRightCode, [body] { return body->getPosition().x >= kPastSubWeapon; }, 600));
    EXPECT_EQ(current().params().player.level[kGunner], kSecondSubWeapon) << "the gunner's sub-weapon was picked up";
    run.press(kSwitchBackCode);
    run.runTo(run.frames() + kSwitchFrames);
    ASSERT_EQ(getPlayerCharacter(0), kSwordUser);

    // On through the doorway into the room and its boss line.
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
    bool fightPictured = false;
    for (unsigned frame = 0; frame < kFightFrames && fight->battleState == cEvBoss10::kStateBattle; ++frame) {
        run.holdKeys(striker.keys());
        const bool draw = !fightPictured && boss->deadEyeCount >= kPicturedEyes;
        if (draw) run.drawAt(run.frames() + 1);
        run.runTo(run.frames() + 1);
        if (draw) {
            fightPictured = true;
            EXPECT_TRUE(run.matches("stage09_route_fight"));
        }
        note();
    }
    run.holdKeys({});
    ASSERT_EQ(fight->battleState, cEvBoss10::kStateBattleOver) << "eyes down: " << int(boss->deadEyeCount);
    EXPECT_EQ(boss->deadEyeCount, kEyeCount);
    EXPECT_TRUE(fightPictured);
    EXPECT_EQ(current().getLives(), lives) << "no life lost on the way or in the fight";

    // The finale: back to the middle of the view, where the player becomes the sword user; it
    // stands still to charge and the attack key held at the full charge releases the slash.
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
    ASSERT_TRUE(run.runUntil(
        [&] {
            note();
            return fight->concluded;
        },
        kFinaleFrames));
    EXPECT_TRUE(routerun::foughtToItsDefeat(*fight, states));

    // The episode ends: the ending demo of the good ending, the staff roll, skipped with the menu
    // key once it has run a while, the bonfire epilogue talked through line by line and the
    // announcement, confirmed, back to the title.
    ASSERT_NO_FATAL_FAILURE(bs10route::pictureScene(run, "cSceneEndingDemo", kEndingDemoPicture, "stage09_route_ending_demo"));
    ASSERT_NO_FATAL_FAILURE(bs10route::pictureScene(run, "cSceneCredit", kStaffRollPicture, "stage09_route_staff_roll"));
    run.press(kPauseCode);
    ASSERT_NO_FATAL_FAILURE(bs10route::pictureScene(run, "cSceneEpilogue", kEpiloguePicture, "stage09_route_epilogue"));
    for (unsigned i = 0; i < kSceneFrames / kConfirmPeriod && run.topScene() == "cSceneEpilogue"; ++i) {
        run.press(kEnterCode);
        run.runTo(run.frames() + kConfirmPeriod);
    }
    ASSERT_NO_FATAL_FAILURE(bs10route::pictureScene(run, "cSceneAnnounce", kAnnouncePicture, "stage09_route_announce"));
    run.press(kEnterCode);
    ASSERT_TRUE(run.runUntilTop("cSceneTitle", kSceneFrames)) << run.topScene();
    run.runTo(run.frames() + 60);

    const nlohmann::json system =
        qordata::dumpSaveImage(readBytes(folder.systemFile()), qordata::SaveKind::kSystem)["record"];
    const uint32_t flags = system["flags"];
    for (uint32_t flag : kClearFlags) EXPECT_NE(flags & (1u << flag), 0u) << "system flag " << flag;
}

}  // namespace stage09routeruntest
