// The extra episode as a player plays it on the keyboard alone. The episode walks stages 1 to 7
// with the sword user and his three old companions, then stage 9 on stage 8's set data through
// its own layer, and ends in the extra ending.
// - Its first stages: the episode opened on the system data (as the second episode's first ending
//   leaves it), a new game chosen in the file select, the opening talked through, and stages 1 to
//   6 each walked from its own start to its boss, the boss fought and the road map to the next.
// - Its last stage: a slot of the episode at stage 9 (stages 1 to 7 cleared) continued through the
//   title, the file select and the road map; the start floor walked from the stage's own start,
//   the lantern struck for its extra life, the second companion switched in for his sub-weapon
//   and the sword user switched back, the winged boss's eyes and heart struck with jumping
//   slashes, the finale's sword user charged and released, then the extra ending's demo, the
//   staff roll (skipped with the menu key once it runs), the epilogue talked through and the
//   announcement, back to the title.
// Nothing is moved, set or ended from the test; only a boss's life (and boss 10's eyes' lives)
// is lowered once its battle has begun. The window is the smallest, so that each drawn frame is
// cheap.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/Bs10Route.h"
#include "tests/game/main/RouteRun.h"

#include "engine/core/QorSSceneContext.h"
#include "game/app/GameData.h"
#include "game/app/cSceneEndingDemo.h"
#include "game/app/cSceneMainGame.h"
#include "game/boss/bs03/cBs03.h"
#include "game/boss/bs06/cBs06.h"
#include "game/boss/bs10/cBs10.h"
#include "game/boss/bs10/cBs10Eye.h"
#include "game/boss/bs10/cBs10Heart.h"
#include "game/enemy/EnemyCatalogue.h"
#include "game/event/EventBossManager.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventStage01.h"
#include "game/event/cEvBoss03.h"
#include "game/event/cEvBoss06.h"
#include "game/event/cEvBoss10.h"
#include "game/framework/InputFocus.h"
#include "game/framework/SlotQueries.h"
#include "game/framework/cBsWork.h"
#include "game/framework/cEmWork.h"
#include "game/framework/cPlWork.h"
#include "game/gimmick/cGmkBs10Kessrin.h"
#include "game/player/item/ItmStd.h"
#include "game/player/registry/PlayerGameData.h"
#include "tools/QordataSave.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace extraepisoderouteruntest {

using EventBoss::cEvBoss06;
using EventBoss::cEvBoss10;
using GmkBs10::cGmkBs10Kessrin;

constexpr uint32_t kStage = 9;
constexpr uint32_t kExtraEpisode = 2;
constexpr uint32_t kExtraStory = 3;
// The sword user and his three old companions joined (flags 64 to 67), the sword forged (97).
constexpr uint32_t kJoined = 0x0f;
constexpr uint32_t kSwordForged = 0x2;
constexpr uint32_t kSwordUser = 0;
constexpr uint32_t kSecondCompanion = 1;
// The first player's default keys of the character switches, forwards and backwards.
constexpr uint32_t kSwitchForwardCode = 5;
constexpr uint32_t kSwitchBackCode = 17;
constexpr unsigned kSwitchFrames = 60;

// The start floor: "Start0" and the floor it stands on.
constexpr float kStartX = 96.0f;
constexpr float kStartFloor = 64.0f;
// The lantern over the floor at x 400 holds an extra life; the player strikes it from a step
// short of it and the life drops where it hung.
constexpr float kLanternStrike = 376.0f;
constexpr uint32_t kExtraLifeItem = 25;
constexpr unsigned kDropFrames = 30;
// The companion's second sub-weapon lies on the floor at x 640.
constexpr float kSwitchAt = 560.0f;
constexpr float kPastSubWeapon = 700.0f;
constexpr uint32_t kSecondSubWeapon = 2;
constexpr unsigned kStretchFrames = 600;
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
constexpr unsigned kReleaseFrames = 60;

// The scenes after the stage, each pictured once it has shown for a while.
constexpr unsigned kEndingDemoPicture = 300;
constexpr unsigned kStaffRollPicture = 600;
constexpr unsigned kEpiloguePicture = 420;
constexpr unsigned kAnnouncePicture = 80;
constexpr unsigned kConfirmPeriod = 30;
constexpr unsigned kSceneFrames = 3000;
constexpr unsigned kTitleFrames = 60;
// The system flags the extra ending's clear sets: the cleared game, its story's mark and the
// final episode it opens.
const std::vector<uint32_t> kClearFlags = {0, 8, 4};

void writeExtraStageNineSlot(const ProgramFolder& folder) {
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1},
                   {"episode", kExtraEpisode},
                   {"difficulty", 1},
                   {"stage", kStage},
                   {"lives", 3},
                   {"flags", {0, 0, kJoined, kSwordForged}},
                   {"stageStatus", {0, 3, 3, 3, 3, 3, 3, 3, 0, 1}},
                   {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
}

GameData::cGameData& current() { return *GameData::getCurrentGameData(); }


TEST(ExtraEpisodeRouteRun, APlayerContinuingTheExtraEpisodeAtItsLastStagePlaysItFromItsStartThroughTheFinaleAndTheEndingToTheTitle) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    writeExtraStageNineSlot(folder);
    ProgramRun run(folder);
    std::vector<std::string> scenes;
    cPlWork* body = nullptr;
    continueFirstSlot(run);
    body = awaitStagePlay(run, [&run, &scenes] {
        const std::string top = run.topScene();
        if (!top.empty() && (scenes.empty() || scenes.back() != top)) scenes.push_back(top);
    });
    ASSERT_NE(body, nullptr);
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), "cSceneRoadMap"), scenes.end()) << "the road map on the way";
    EXPECT_EQ(getCurrentStageNo(), kStage);
    EXPECT_EQ(getCurrentEpisode(), kExtraEpisode);
    EXPECT_EQ(getStoryState(), kExtraStory);
    EXPECT_EQ(body->getPosition().x, kStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, kStartFloor);

    // The lantern: a blow breaks it, its extra life drops onto the floor and the walk on takes it.
    ASSERT_TRUE(run.holdUntil(kRightCode, [body] { return body->getPosition().x >= kLanternStrike; }, kStretchFrames));
    ASSERT_EQ(routerun::itemOfKind(kExtraLifeItem), nullptr);
    run.press(kAttackCode);
    run.runTo(run.frames() + kDropFrames);
    ItmStd::cBody::SPtr life(routerun::itemOfKind(kExtraLifeItem));
    ASSERT_TRUE(life) << "the lantern's extra life";
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("extra_episode_route_lantern"));
    const uint32_t lives = current().getLives();

    // The second companion switched in before his sub-weapon and walked over it; the sword user back.
    ASSERT_TRUE(run.holdUntil(kRightCode, [body] { return body->getPosition().x >= kSwitchAt; }, kStretchFrames));
    EXPECT_EQ(life->workFlags & 1u, 1u) << "the extra life was picked up";
    EXPECT_EQ(current().getLives(), lives + 1);
    run.press(kSwitchForwardCode);
    run.runTo(run.frames() + kSwitchFrames);
    ASSERT_EQ(getPlayerCharacter(0), kSecondCompanion);
    EXPECT_EQ(current().params().player.level[kSecondCompanion], 1u);
    ASSERT_TRUE(run.holdUntil(kRightCode, [body] { return body->getPosition().x >= kPastSubWeapon; }, kStretchFrames));
    EXPECT_EQ(current().params().player.level[kSecondCompanion], kSecondSubWeapon)
        << "the companion's sub-weapon was picked up";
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
    const uint32_t livesAtTheFight = current().getLives();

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
            EXPECT_TRUE(run.matches("extra_episode_route_fight"));
        }
        note();
    }
    run.holdKeys({});
    ASSERT_EQ(fight->battleState, cEvBoss10::kStateBattleOver) << "eyes down: " << int(boss->deadEyeCount);
    EXPECT_EQ(boss->deadEyeCount, kEyeCount);
    EXPECT_TRUE(fightPictured);
    EXPECT_EQ(current().getLives(), livesAtTheFight) << "no life lost in the fight";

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
    ASSERT_TRUE(run.holdUntil(
        kAttackCode, [swordUser] { return swordUser->busy == cGmkBs10Kessrin::kReleased; }, kReleaseFrames));
    ASSERT_TRUE(run.runUntil(
        [&] {
            note();
            return fight->concluded;
        },
        kFinaleFrames));
    EXPECT_TRUE(routerun::foughtToItsDefeat(*fight, states));

    // The episode ends: the extra ending's demo, the staff roll, skipped with the menu key once
    // it has run a while, the epilogue talked through line by line and the announcement,
    // confirmed, back to the title.
    ASSERT_NO_FATAL_FAILURE(bs10route::pictureScene(run, "cSceneEndingDemo", kEndingDemoPicture, "extra_episode_route_ending_demo"));
    // The sample pictures of the endings look alike: the kind tells the extra ending apart.
    auto* demo = dynamic_cast<cSceneEndingDemo*>(run.top());
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(demo->kind, int32_t(kExtraStory));
    ASSERT_NO_FATAL_FAILURE(bs10route::pictureScene(run, "cSceneCredit", kStaffRollPicture, "extra_episode_route_staff_roll"));
    run.press(kPauseCode);
    ASSERT_NO_FATAL_FAILURE(bs10route::pictureScene(run, "cSceneEpilogue", kEpiloguePicture, "extra_episode_route_epilogue"));
    for (unsigned i = 0; i < kSceneFrames / kConfirmPeriod && run.topScene() == "cSceneEpilogue"; ++i) {
        run.press(kEnterCode);
        run.runTo(run.frames() + kConfirmPeriod);
    }
    ASSERT_NO_FATAL_FAILURE(bs10route::pictureScene(run, "cSceneAnnounce", kAnnouncePicture, "extra_episode_route_announce"));
    run.press(kEnterCode);
    ASSERT_TRUE(run.runUntilTop("cSceneTitle", kSceneFrames)) << run.topScene();
    run.runTo(run.frames() + kTitleFrames);

    const nlohmann::json system =
        qordata::dumpSaveImage(readBytes(folder.systemFile()), qordata::SaveKind::kSystem)["record"];
    const uint32_t flags = system["flags"];
    for (uint32_t flag : kClearFlags) EXPECT_NE(flags & (1u << flag), 0u) << "system flag " << flag;
}


// ---------------------------------------------------------------------------------------------
// The episode's first stages, from a new game chosen in the file select.

// The system flags of a player who has seen the second episode's first ending: the game cleared
// (0), the first episode's mark (6) and the second episode it opened (2), the second episode's
// mark (7) and the extra episode it opened (3).
const std::vector<uint32_t> kOpenedFlags = {0, 2, 3, 6, 7};
constexpr uint32_t kExtraEpisodeLine = 2;
// The style and the number of players, each left on the answer the question starts on.
constexpr int kAnswersAfterEpisode = 3;
constexpr unsigned kFileSelectFrames = 150;
constexpr unsigned kAnswerFrames = 40;
constexpr unsigned kCursorFrames = 10;
// The joined flags of the sword user and his three companions.
constexpr uint32_t kJoinedFlagBase = 64;
constexpr uint32_t kPartySize = 4;
// The opening text scrolls for some 1500 frames; the companions' arrival is pictured once all
// three stand on the floor.
constexpr unsigned kOpeningFrames = 3000;
constexpr unsigned kOpeningPicture = 270;
constexpr unsigned kIntroFrames = 1500;
// The way up from the start floor: cloud planks every 32 over x 608-736, the top one the sky way,
// which leads over the stage's stretches to the wyvern's room.
constexpr float kFirstStartX = 40.0f;
constexpr float kFirstStartFloor = 32.0f;
constexpr float kLadderX = 664.0f;
constexpr float kPlankStep = 32.0f;
constexpr int kPlanks = 78;
constexpr unsigned kPlankJumpFrames = 40;
constexpr unsigned kSettleFrames = 20;
constexpr unsigned kSkyWayFrames = 12000;
// The room's floor, reached by stepping off the sky way's end; the wyvern waits at x 11914.
constexpr float kRoomFloor = 2448.0f;
constexpr float kRoomEntrance = 11700.0f;
constexpr float kStriking = 11880.0f;
constexpr unsigned kStrikingFrames = 300;
// An attack held for half of every period.
constexpr unsigned kAttackPeriod = 10;
constexpr unsigned kWyvernFrames = 4000;
constexpr unsigned kRoadMapPicture = 200;
// Stage 2: its start, and the stairs that rise a cell a step; a walk that has not moved on for
// this many frames stands against the next step, and the jump is held for a hop's height.
constexpr float kSecondStartX = 96.0f;
constexpr float kSecondStartFloor = 64.0f;
constexpr int kStalledFrames = 4;
constexpr unsigned kHopFrames = 14;
constexpr int kMaxHops = 200;
constexpr unsigned kClimbFrames = 30000;
constexpr uint32_t kThirdSubWeapon = 3;
// The corridor's floor at the top of the stairs, and the mushroom struck from within this reach.
constexpr float kCorridorFloor = 2528.0f;
constexpr float kMushroomReach = 40.0f;
constexpr unsigned kMushroomFrames = 4000;
// Stage 3: planks every 32 from its start floor up over the wall onto the way, and two planks
// up onto each cloud ledge over it (the lantern's, which drops a recovery, and the sub-weapon's).
constexpr float kThirdStartX = 96.0f;
constexpr float kThirdStartFloor = 64.0f;
constexpr float kThirdLadderX = 384.0f;
constexpr int kThirdLadderPlanks = 6;
constexpr float kThirdLadderTop = kThirdStartFloor + kPlankStep * kThirdLadderPlanks;
constexpr float kThirdWayLeft = 448.0f;
constexpr float kThirdWayTop = 272.0f;
constexpr float kStepOff = 16.0f;
constexpr unsigned kLedgeWalkFrames = 1500;
constexpr float kLanternLedgeX = 1320.0f;
constexpr float kWeaponLedgeX = 3240.0f;
constexpr int kLedgePlanks = 2;
constexpr float kThirdLanternX = 1488.0f;
constexpr float kLanternReach = 24.0f;
constexpr uint32_t kRecoveryItem = 1;
constexpr int kSlashTries = 8;
constexpr unsigned kBlowFrames = 20;
constexpr unsigned kMachineWalkFrames = 6000;
// The soldier on the machine's front is struck with a slash this soon into a jump, from this near.
constexpr unsigned kSlashDelay = 2;
constexpr float kMachineStrike = 44.0f;
// Stage 4: the plank climb over x 320-448 from the start floor, the top plank level with the way
// to the ship; the walking bones come from x 2600 and 3000, the lantern stands at 3250 (struck
// from just before it, for its large recovery), the sword user's second sub-weapon lies at 3400.
constexpr float kFourthStartX = 96.0f;
constexpr float kFourthStartFloor = 64.0f;
constexpr float kFourthLadderX = 384.0f;
constexpr int kFourthPlanks = 73;
constexpr float kBonesEnd = 3100.0f;
constexpr unsigned kBonesFrames = 4000;
constexpr float kFourthLanternStrike = 3226.0f;
constexpr unsigned kLanternBlowFrames = 60;
constexpr float kPastItems = 3500.0f;
constexpr float kNoEnd = 1.0e9f;
constexpr unsigned kShipWalkFrames = 9000;
// The walk: blocked for this many frames, the player jumps (held for the next few); a foe this
// close ahead is struck instead.
constexpr unsigned kStallFrames = 6;
constexpr unsigned kJumpHold = 6;
constexpr unsigned kStallReset = 30;
constexpr float kFoeReach = 48.0f;
constexpr float kFoeBehind = 16.0f;
constexpr float kFoeHeight = 48.0f;
constexpr float kMinStep = 0.5f;
// The sea creature's head rises above the deck: a jump starts every period, and the player keeps
// this far right of the creature.
constexpr unsigned kCreatureJumpPeriod = 20;
constexpr unsigned kCreatureJumpPress = 3;
constexpr float kCreatureOffset = 40.0f;
constexpr float kCreatureSlack = 8.0f;
// Stage 5: the meadow's lantern at x 560, struck from just left of it; the gaps of the broken
// bridge and of the long ascent, each 32 wide, jumped a little before each one's left edge; a
// jump is the key held for most of the rise, and a player who has not moved on for a few frames
// stands before a step or a hurdle and jumps it. The corridor's floor runs on into the dragon's
// room; the player keeps to the floor between the first two holes the dragon breaks and jumps
// out of one (its floor a riser below the room's) should a blow knock him in.
constexpr float kFifthStartX = 96.0f;
constexpr float kBeforeMeadowLantern = 530.0f;
constexpr unsigned kMeadowLanternBlows = 12;
constexpr unsigned kMeadowBlowFrames = 10;
constexpr unsigned kMeadowPickFrames = 120;
constexpr float kGaps[] = {1696.0f, 1888.0f, 2080.0f, 2272.0f, 2464.0f, 5344.0f, 5856.0f};
constexpr float kTakeOff = 14.0f;
constexpr unsigned kGapJumpFrames = 20;
constexpr unsigned kStuckFrames = 3;
constexpr float kFifthCorridorFloor = 288.0f;
constexpr float kFifthCorridor = 6656.0f;
constexpr unsigned kFifthWalkFrames = 9000;
constexpr float kDragonTwoBlows = 8.0f;
constexpr float kDragonPlace = 9176.0f;
constexpr float kInHole = kFifthCorridorFloor - 8.0f;
constexpr unsigned kHoleJumpPeriod = 30;
constexpr unsigned kDragonFrames = 6000;
// Stage 6: its stairs' risers are jumped when the walk stops against one (a walk that moves
// less than kStalled for a few frames in a row), each jump given a few frames before the next;
// the third landing's trench (x 3152-3184) is jumped from its edge. The way at the corridor's
// height leads into the pharaoh's room, where the player strikes from a little left of its root
// with a jump held for its first half and a slash near the top of the rise.
constexpr float kSixthStartX = 96.0f;
constexpr float kTrenchLanding = 1088.0f;
constexpr float kTrenchTakeOff = 3144.0f;
constexpr float kTrenchLeft = 3152.0f;
constexpr float kPharaohWayTop = 2208.0f;
constexpr float kStalled = 0.5f;
constexpr unsigned kStalledRiserFrames = 3;
constexpr unsigned kJumpSettle = 10;
constexpr unsigned kStairsFrames = 15000;
constexpr float kStrikeGap = 16.0f;
constexpr float kStrikeSlack = 4.0f;
constexpr unsigned kJumpLength = 40;
constexpr unsigned kJumpHeld = 20;
constexpr unsigned kSlashAt = 30;
constexpr unsigned kPharaohFrames = 3000;
// The fallen boss's exit and the stage's clear before the road map shows.
constexpr unsigned kClearFrames = 20000;

void openExtraEpisode(const ProgramFolder& folder) {
    nlohmann::json record =
        qordata::dumpSaveImage(readBytes(folder.systemFile()), qordata::SaveKind::kSystem)["record"];
    uint32_t flags = record["flags"];
    for (uint32_t flag : kOpenedFlags) flags |= 1u << flag;
    record["flags"] = flags;
    std::string error;
    const auto image = qordata::buildSaveImage(qordata::SaveKind::kSystem,
                                               qordata::currentSaveVersion(qordata::SaveKind::kSystem), record, error);
    ASSERT_TRUE(image.has_value()) << error;
    writeBytes(folder.systemFile(), *image);
}

// Holds right up stage 2's stairs, hopping wherever the walk stands still, until the stage's boss
// event runs; the hops it took.
int climbStairs(ProgramRun& run, cPlWork& body) {
    run.holdKeys({kRightCode});
    int still = 0;
    int hops = 0;
    QorVec3 last = body.getPosition();
    for (unsigned frame = 0; frame < kClimbFrames && hops <= kMaxHops; ++frame) {
        run.runTo(run.frames() + 1);
        if (bossEventInSlot(0) != nullptr && bossEventInSlot(0)->isRunning()) break;
        const QorVec3 p = body.getPosition();
        still = (p.x > last.x || p.y != last.y) ? 0 : still + 1;
        last = p;
        if (still >= kStalledFrames) {
            ++hops;
            still = 0;
            run.hold(kJumpCode, kHopFrames);
        }
    }
    run.holdKeys({});
    return hops;
}

// From where the player stands: walked right to x, then a jump onto each of the planks above.
void climbPlanks(ProgramRun& run, cPlWork& body, float x, float floor, int planks) {
    ASSERT_TRUE(run.holdUntil(kRightCode, [&body, x] { return body.getPosition().x >= x; }, kLedgeWalkFrames))
        << body.getPosition().x << " " << body.getPosition().y;
    run.runTo(run.frames() + kSettleFrames);
    ASSERT_EQ(body.getPosition().y, floor);
    for (int plank = 1; plank <= planks; ++plank) {
        run.press(kJumpCode);
        run.runTo(run.frames() + kPlankJumpFrames);
        ASSERT_EQ(body.getPosition().y, floor + kPlankStep * static_cast<float>(plank)) << "plank " << plank;
    }
}

// The nearest living enemy ahead of the player on its floor, within reach; null when none.
const cEmWork* foeAhead(const cPlWork& body) {
    QorSSceneContext* contexts = QorSSceneContext::instance();
    QorSceneTaskRoot* root = contexts != nullptr ? contexts->getLayerRoot(kEnemySceneLayer) : nullptr;
    if (root == nullptr) return nullptr;
    const cEmWork* nearest = nullptr;
    for (const auto& child : root->childList()) {
        const auto* enemy = dynamic_cast<const cEmWork*>(child.get());
        if (enemy == nullptr || enemy->isFinished()) continue;
        const float dx = enemy->getPosition().x - body.getPosition().x;
        if (dx < -kFoeBehind || dx > kFoeReach || std::fabs(enemy->getPosition().y - body.getPosition().y) > kFoeHeight)
            continue;
        if (nearest == nullptr || enemy->getPosition().x < nearest->getPosition().x) nearest = enemy;
    }
    return nearest;
}

// Right along the floor as a player walks it: a jump when something blocks the way, blows while
// a foe stands close ahead. True once the player is at x; false when `limit` frames pass first or
// a boss's fight begins.
bool walkTo(ProgramRun& run, cPlWork& body, float x, unsigned limit) {
    float lastX = body.getPosition().x;
    unsigned stalled = 0;
    for (unsigned frame = 0; frame < limit && body.getPosition().x < x; ++frame) {
        if (bossEventInSlot(0) != nullptr && bossEventInSlot(0)->isRunning()) break;
        std::vector<uint32_t> keys;
        if (foeAhead(body) != nullptr) {
            if (frame % kAttackPeriod < kAttackPeriod / 2) keys.push_back(kAttackCode);
        } else {
            keys.push_back(kRightCode);
            stalled = body.getPosition().x < lastX + kMinStep ? stalled + 1 : 0;
            if (stalled > kStallFrames && stalled <= kStallFrames + kJumpHold) keys.push_back(kJumpCode);
            if (stalled > kStallReset) stalled = 0;
        }
        lastX = body.getPosition().x;
        run.holdKeys(keys);
        run.runTo(run.frames() + 1);
    }
    run.holdKeys({});
    return body.getPosition().x >= x;
}

// Blows held for half of every period, standing.
void strike(ProgramRun& run, unsigned frames) {
    for (unsigned frame = 0; frame < frames; ++frame) {
        run.holdKeys(frame % kAttackPeriod < kAttackPeriod / 2 ? std::vector<uint32_t>{kAttackCode}
                                                               : std::vector<uint32_t>{});
        run.runTo(run.frames() + 1);
    }
    run.holdKeys({});
}

// Holds right until `done`, jumping before each of stage 5's gaps ahead and whenever the player
// stops against a step or a hurdle; false when `done` never held within `limit` frames.
bool walkOver(ProgramRun& run, cPlWork* body, const std::function<bool()>& done, unsigned limit) {
    float lastX = body->getPosition().x;
    unsigned still = 0;
    unsigned jumping = 0;
    for (unsigned frame = 0; frame < limit; ++frame) {
        if (done()) {
            run.holdKeys({});
            return true;
        }
        const float x = body->getPosition().x;
        bool gapAhead = false;
        for (float gap : kGaps) gapAhead = gapAhead || (x >= gap - kTakeOff && lastX < gap - kTakeOff);
        still = x > lastX ? 0 : still + 1;
        if (jumping == 0 && (gapAhead || still > kStuckFrames)) {
            jumping = kGapJumpFrames;
            still = 0;
        }
        lastX = x;
        if (jumping > 0) --jumping;
        run.holdKeys(jumping > 1 ? std::vector<uint32_t>{kRightCode, kJumpCode} : std::vector<uint32_t>{kRightCode});
        run.runTo(run.frames() + 1);
    }
    run.holdKeys({});
    return done();
}

// A walk to the right up stage 6's stairs until `done` holds (at most `limit` frames): a jump when
// the player stands still against a riser, and one from the trench's edge over it.
bool climbUntil(ProgramRun& run, cPlWork& body, const std::function<bool()>& done, unsigned limit) {
    float lastX = body.getPosition().x, lastY = body.getPosition().y;
    unsigned settle = 0, stalled = 0;
    const bool reached = run.runUntil(
        [&] {
            if (done()) return true;
            const QorVec3 p = body.getPosition();
            const bool grounded = p.y == lastY;
            std::vector<uint32_t> keys{kRightCode};
            if (settle > 0) --settle;
            stalled = p.x - lastX < kStalled ? stalled + 1 : 0;
            const bool againstRiser = stalled >= kStalledRiserFrames;
            const bool atTrench = p.y == kTrenchLanding && p.x >= kTrenchTakeOff && p.x < kTrenchLeft;
            if (grounded && settle == 0 && (againstRiser || atTrench)) {
                keys.push_back(kJumpCode);
                settle = kJumpSettle;
            }
            run.holdKeys(keys);
            lastX = p.x;
            lastY = p.y;
            return false;
        },
        limit);
    run.holdKeys({});
    return reached;
}

// The player follows the pharaoh from lane to lane and, once beside it, jumps and slashes at its
// body, until `done` holds (at most `limit` frames).
bool strikeUntil(ProgramRun& run, cPlWork& body, const Bs06::cBs06& pharaoh, const std::function<bool()>& done,
                 unsigned limit) {
    unsigned jump = 0;
    const bool reached = run.runUntil(
        [&] {
            if (done()) return true;
            const float x = body.getPosition().x, place = pharaoh.getPosition().x - kStrikeGap;
            std::vector<uint32_t> keys;
            if (x < place - kStrikeSlack) keys.push_back(kRightCode);
            else if (x > place + kStrikeSlack) keys.push_back(kLeftCode);
            else if (jump == 0) jump = kJumpLength;
            if (jump > 0) {
                --jump;
                if (jump > kJumpHeld) keys.push_back(kJumpCode);
                if (jump == kSlashAt) keys.push_back(kAttackCode);
            }
            run.holdKeys(keys);
            return false;
        },
        limit);
    run.holdKeys({});
    return reached;
}

// The episode's first stages as a player who has just opened it plays them: a new game in the
// first slot with the third answer of the episode question, the opening text read to its end, the
// companions' arrival talked through, then stage 1 from its own start up the cloud ladder and
// along the sky way to the wyvern, the wyvern struck blow after blow to its defeat, the road map,
// stage 2 from its start up the stairs to the mushroom, the mushroom felled (its life lowered once
// the battle runs), the road map, stage 3 from its start over the cloud ledges to the digging
// machine, the machine felled by a slash at its soldier (its life lowered likewise), the road map,
// stage 4 from its start along the way to the ship, the sea creature's two forms struck down (each
// lowered likewise), the road map, stage 5 from its start over the meadow, the bridge and the
// ascent to the lava dragon, the dragon slashed down (lowered to two blows), the road map, stage 6
// from its start up the stairs to the pharaoh, the pharaoh slashed down (lowered likewise) and the
// road map to stage 7.
TEST(ExtraEpisodeRouteRun, ANewGameOfTheExtraEpisodePlaysFromItsOpeningThroughTheFirstSixStagesToTheRoadMapOfStageSeven) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    ASSERT_NO_FATAL_FAILURE(openExtraEpisode(folder));
    ProgramRun run(folder);
    // "GAME START", the first slot (empty), the extra episode, the veteran style the question
    // starts on and one player.
    openTitleMenu(run);
    run.press(kEnterCode);
    run.runTo(run.frames() + kFileSelectFrames);
    run.press(kEnterCode);
    run.runTo(run.frames() + kAnswerFrames);
    for (uint32_t line = 0; line < kExtraEpisodeLine; ++line) {
        run.press(kDownCode);
        run.runTo(run.frames() + kCursorFrames);
    }
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("extra_episode_route_episode_question"));
    for (int answer = 0; answer < kAnswersAfterEpisode; ++answer) {
        run.press(kEnterCode);
        run.runTo(run.frames() + kAnswerFrames);
    }
    const GameData::cGameData& slot = GameData::gameDataTable().entries[0];
    EXPECT_EQ(slot.params().episode, kExtraEpisode);
    EXPECT_EQ(slot.params().stage, 1u);
    for (uint32_t c = 0; c < kPartySize; ++c) EXPECT_TRUE(slot.isFlagSet(kJoinedFlagBase + c)) << "character " << c;

    // The opening text is left to scroll to its end, so that the stage plays the episode's own
    // opening: the companions arrive, each line of their talk confirmed.
    ASSERT_TRUE(run.runUntil([] { return runsStageEventMode(EventStage::cStage01::kModeStartEpEx); }, kOpeningFrames))
        << run.topScene();
    const unsigned openingAt = run.frames();
    bool openingPictured = false;
    for (unsigned i = 0; i < kOpeningFrames / kConfirmPeriod && runsStageEventMode(EventStage::cStage01::kModeStartEpEx);
         ++i) {
        run.press(kEnterCode);
        run.runTo(run.frames() + kConfirmPeriod);
        if (!openingPictured && run.frames() >= openingAt + kOpeningPicture) {
            run.runToPicture(run.frames() + 1);
            EXPECT_TRUE(run.matches("extra_episode_route_opening"));
            openingPictured = true;
        }
    }
    EXPECT_TRUE(openingPictured);
    ASSERT_TRUE(run.runUntil([] { return !stageEvent()->isRunning(); }, kIntroFrames)) << "the intro";
    ASSERT_NE(mainGame(), nullptr);
    cPlWork* body = mainGame()->playerBodies[0].get();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getPosition().x, kFirstStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, kFirstStartFloor);

    // Up the ladder, a jump a plank; the top plank is the sky way, walked to the room's floor.
    ASSERT_TRUE(run.holdUntil(kRightCode, [body] { return body->getPosition().x >= kLadderX; }, kStretchFrames));
    run.runTo(run.frames() + kSettleFrames);
    for (int plank = 1; plank <= kPlanks; ++plank) {
        run.press(kJumpCode);
        run.runTo(run.frames() + kPlankJumpFrames);
        ASSERT_EQ(body->getPosition().y, kFirstStartFloor + kPlankStep * static_cast<float>(plank)) << "plank " << plank;
    }
    ASSERT_TRUE(run.holdUntil(kRightCode, [body] { return body->getPosition().x >= kRoomEntrance; }, kSkyWayFrames))
        << body->getPosition().x << " " << body->getPosition().y;
    EXPECT_EQ(body->getPosition().y, kRoomFloor);

    // The boss line starts the fight; up to the wyvern, then blow after blow until it falls.
    ASSERT_TRUE(run.holdUntil(
        kRightCode, [] { return bossEventInSlot(0) != nullptr && bossEventInSlot(0)->isRunning(); }, kStretchFrames));
    EventBoss::cManager* fight = bossEventInSlot(0);
    ASSERT_TRUE(run.runUntil([fight] { return fight->battleState == static_cast<int32_t>(cBsWork::kStateBattle); },
                             kSceneFrames))
        << fight->battleState;
    ASSERT_TRUE(run.holdUntil(kRightCode, [body] { return body->getPosition().x >= kStriking; }, kStrikingFrames));
    std::vector<int32_t> states{fight->battleState};
    for (unsigned frame = 0; frame < kWyvernFrames && fight->isRunning(); ++frame) {
        run.holdKeys(frame % kAttackPeriod < kAttackPeriod / 2 ? std::vector<uint32_t>{kAttackCode}
                                                               : std::vector<uint32_t>{});
        run.runTo(run.frames() + 1);
        if (fight->battleState != states.back()) states.push_back(fight->battleState);
    }
    run.holdKeys({});
    ASSERT_TRUE(routerun::foughtToItsDefeat(*fight, states));

    // The episode has no meeting after the wyvern: the stage's clear leads to the road map and on
    // to stage 2.
    ASSERT_TRUE(run.runUntilTop("cSceneRoadMap", kSceneFrames)) << run.topScene();
    EXPECT_EQ(slot.params().episode, kExtraEpisode);
    EXPECT_EQ(slot.params().stage, 2u) << "the road leads on to stage 2";
    EXPECT_NE(slot.params().stageStatus[1] & routerun::kStageCleared, 0u) << "stage 1 is cleared";
    run.runToPicture(run.frames() + kRoadMapPicture);
    EXPECT_TRUE(run.matches("extra_episode_route_road_map"));

    // Stage 2 follows: up its long stairs, hopping wherever the walk stands still, past the
    // sword user's third sub-weapon, along the corridor and onto the ivy that drops the player
    // into the mushroom's room; the mushroom's life lowered once its battle runs, then blows
    // from under it.
    cPlWork* climber = awaitStagePlay(run);
    ASSERT_NE(climber, nullptr);
    EXPECT_EQ(getCurrentStageNo(), 2u);
    EXPECT_EQ(climber->getPosition().x, kSecondStartX) << "the stage's own start";
    EXPECT_EQ(climber->getPosition().y, kSecondStartFloor);
    const int hops = climbStairs(run, *climber);
    EXPECT_EQ(slot.getCharacterLevel(kSwordUser), kThirdSubWeapon) << "the sub-weapon on the stairs";
    EventBoss::cManager* mushroomFight = bossEventInSlot(0);
    ASSERT_NE(mushroomFight, nullptr) << hops << " hops, stopped at " << climber->getPosition().x << ", "
                                      << climber->getPosition().y;
    EXPECT_EQ(climber->getPosition().y, kCorridorFloor) << "the boss line lies along the corridor";
    ASSERT_TRUE(run.runUntil(
        [mushroomFight] { return mushroomFight->battleState == static_cast<int32_t>(cBsWork::kStateBattle); },
        kSceneFrames))
        << mushroomFight->battleState;
    cHitWork* mushroom = mushroomFight->boss.get();
    ASSERT_NE(mushroom, nullptr);
    mushroom->getHitParams()->life = kLastBlowLife;
    std::vector<int32_t> mushroomStates{mushroomFight->battleState};
    for (unsigned frame = 0; frame < kMushroomFrames && mushroomFight->isRunning(); ++frame) {
        std::vector<uint32_t> keys;
        if (frame % kAttackPeriod < kAttackPeriod / 2) keys.push_back(kAttackCode);
        const float dx = mushroom->getPosition().x - climber->getPosition().x;
        if (std::fabs(dx) > kMushroomReach) keys.push_back(dx > 0.0f ? kRightCode : kLeftCode);
        run.holdKeys(keys);
        run.runTo(run.frames() + 1);
        if (mushroomFight->battleState != mushroomStates.back()) mushroomStates.push_back(mushroomFight->battleState);
    }
    run.holdKeys({});
    ASSERT_TRUE(routerun::foughtToItsDefeat(*mushroomFight, mushroomStates));

    // No meeting here either: the clear leads to the road map and on to stage 3.
    ASSERT_TRUE(run.runUntilTop("cSceneRoadMap", kClearFrames)) << run.topScene();
    EXPECT_EQ(slot.params().stage, 3u) << "the road leads on to stage 3";
    EXPECT_NE(slot.params().stageStatus[2] & routerun::kStageCleared, 0u) << "stage 2 is cleared";
    run.runToPicture(run.frames() + kRoadMapPicture);
    EXPECT_TRUE(run.matches("extra_episode_route_road_map_3"));

    // Stage 3 follows: up the cloud planks over the start area's wall, along the way over its
    // two cloud ledges (the lantern on the first struck, its drop taken), down onto the corridor
    // and over the rock ledge into the digging machine's room; once its battle has begun the
    // machine's life is lowered to a blow, which a jumping slash at the soldier on its front lands.
    cPlWork* third = awaitStagePlay(run);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(getCurrentStageNo(), 3u);
    EXPECT_EQ(third->getPosition().x, kThirdStartX) << "the stage's own start";
    ASSERT_TRUE(run.runUntil([] { return (gPlayerInputBlock & kGameFlowDemo) == 0; }, kStretchFrames))
        << "the play is the player's";
    ASSERT_NO_FATAL_FAILURE(climbPlanks(run, *third, kThirdLadderX, kThirdStartFloor, kThirdLadderPlanks));
    run.holdKeys({kRightCode});
    const bool onTheWay = run.runUntil(
        [&run, third] {
            if (third->getPosition().x >= kThirdWayLeft - kStepOff && third->getPosition().y == kThirdLadderTop)
                run.press(kJumpCode);
            return third->getPosition().x > kThirdWayLeft + kStepOff;
        },
        kStrikingFrames);
    run.holdKeys({});
    ASSERT_TRUE(onTheWay) << third->getPosition().x << " " << third->getPosition().y;
    run.runTo(run.frames() + kSettleFrames);
    ASSERT_EQ(third->getPosition().y, kThirdWayTop);
    ASSERT_NO_FATAL_FAILURE(climbPlanks(run, *third, kLanternLedgeX, kThirdWayTop, kLedgePlanks));
    ASSERT_TRUE(run.holdUntil(
        kRightCode, [third] { return third->getPosition().x >= kThirdLanternX - kLanternReach; }, kStrikingFrames));
    for (int blow = 0; blow < kSlashTries && routerun::itemOfKind(kRecoveryItem) == nullptr; ++blow) {
        run.press(kAttackCode);
        run.runTo(run.frames() + kBlowFrames);
    }
    ItmStd::cBody::SPtr recovery(routerun::itemOfKind(kRecoveryItem));
    ASSERT_TRUE(recovery) << "the lantern's drop";
    ASSERT_TRUE(run.holdUntil(kRightCode, [&recovery] { return recovery->endRequested != 0; }, kStrikingFrames));
    EXPECT_NE(recovery->workFlags & 1u, 0u) << "collected, not vanished";
    ASSERT_TRUE(run.holdUntil(kRightCode, [third] { return third->getPosition().y == kThirdWayTop; }, kStrikingFrames));
    ASSERT_NO_FATAL_FAILURE(climbPlanks(run, *third, kWeaponLedgeX, kThirdWayTop, kLedgePlanks));
    ASSERT_TRUE(run.holdUntil(kRightCode, [third] { return third->getPosition().y == kThirdWayTop; }, kStretchFrames));
    ASSERT_TRUE(run.holdUntil(
        kRightCode, [] { return bossEventInSlot(0) != nullptr && bossEventInSlot(0)->isRunning(); }, kMachineWalkFrames))
        << third->getPosition().x << " " << third->getPosition().y;
    auto* machineFight = dynamic_cast<EventBoss::cEvBoss03*>(bossEventInSlot(0));
    ASSERT_NE(machineFight, nullptr);
    ASSERT_TRUE(run.runUntil(
        [machineFight] { return machineFight->battleState == static_cast<int32_t>(cBsWork::kStateBattle); },
        kSceneFrames))
        << machineFight->battleState;
    auto* machine = dynamic_cast<Bs03::cBs03*>(machineFight->boss.get());
    ASSERT_NE(machine, nullptr);
    machine->getHitParams()->life = kLastBlowLife;
    ASSERT_TRUE(run.holdUntil(
        kLeftCode, [third, machine] { return third->getPosition().x <= machine->getPosition().x + kMachineStrike; },
        kStrikingFrames))
        << third->getPosition().x << " against the machine at " << machine->getPosition().x;
    std::vector<int32_t> machineStates{machineFight->battleState};
    bool struck = false;
    for (int jump = 0; jump < kSlashTries && !struck; ++jump) {
        run.press(kJumpCode);
        run.runTo(run.frames() + kSlashDelay);
        run.press(kAttackCode);
        for (unsigned frame = 0; frame < kPlankJumpFrames && !struck; ++frame) {
            run.runTo(run.frames() + 1);
            struck = machine->getHitParams()->life <= 0.0f;
        }
    }
    ASSERT_TRUE(struck) << "the soldier was never hit";
    ASSERT_TRUE(run.runUntil(
        [machineFight, &machineStates] {
            if (machineFight->battleState != machineStates.back()) machineStates.push_back(machineFight->battleState);
            return !machineFight->isRunning();
        },
        kWyvernFrames))
        << "the fight is still at state " << machineFight->battleState;
    EXPECT_TRUE(routerun::foughtToItsDefeat(*machineFight, machineStates));
    ASSERT_TRUE(run.runUntilTop("cSceneRoadMap", kClearFrames)) << run.topScene();
    EXPECT_EQ(slot.params().stage, 4u) << "the road leads on to stage 4";
    EXPECT_NE(slot.params().stageStatus[3] & routerun::kStageCleared, 0u) << "stage 3 is cleared";
    run.runToPicture(run.frames() + kRoadMapPicture);
    EXPECT_TRUE(run.matches("extra_episode_route_road_map_4"));

    // Stage 4 follows: up its planks from the start, along the way to the ship over the hurdles
    // and through the walking bones (struck where they block it), the lantern struck and its
    // recovery taken, over the pit into the boss line; the sea creature's two forms, each lowered
    // to a blow once it can be hurt, struck with jumping blows at its head.
    cPlWork* fourth = awaitStagePlay(run);
    ASSERT_NE(fourth, nullptr);
    EXPECT_EQ(getCurrentStageNo(), 4u);
    EXPECT_EQ(fourth->getPosition().x, kFourthStartX) << "the stage's own start";
    ASSERT_TRUE(run.holdUntil(kRightCode, [fourth] { return fourth->getPosition().x >= kFourthLadderX; }, kStretchFrames));
    run.runTo(run.frames() + kSettleFrames);
    for (int plank = 1; plank <= kFourthPlanks; ++plank) {
        run.press(kJumpCode);
        run.runTo(run.frames() + kPlankJumpFrames);
        ASSERT_EQ(fourth->getPosition().y, kFourthStartFloor + kPlankStep * static_cast<float>(plank)) << "plank " << plank;
    }
    ASSERT_TRUE(walkTo(run, *fourth, kBonesEnd, kBonesFrames)) << fourth->getPosition().x << " " << fourth->getPosition().y;
    ASSERT_TRUE(walkTo(run, *fourth, kFourthLanternStrike, kStretchFrames));
    strike(run, kLanternBlowFrames);
    ItmStd::cBody::SPtr largeRecovery(routerun::itemOfKind(kRecoveryItem));
    ASSERT_TRUE(largeRecovery) << "the lantern's recovery";
    ASSERT_TRUE(walkTo(run, *fourth, kPastItems, kStretchFrames));
    EXPECT_NE(largeRecovery->workFlags & 1u, 0u) << "the recovery was picked up";
    ASSERT_FALSE(walkTo(run, *fourth, kNoEnd, kShipWalkFrames)) << "no boss line";
    EventBoss::cManager* creatureFight = bossEventInSlot(0);
    ASSERT_NE(creatureFight, nullptr);
    ASSERT_TRUE(creatureFight->isRunning()) << fourth->getPosition().x << " " << fourth->getPosition().y;
    ASSERT_TRUE(run.runUntil(
        [creatureFight] { return creatureFight->battleState == static_cast<int32_t>(cBsWork::kStateBattle); },
        kSceneFrames))
        << creatureFight->battleState;
    std::vector<int32_t> creatureStates{creatureFight->battleState};
    int forms = 0;
    for (unsigned frame = 0; frame < kFightFrames && creatureFight->isRunning(); ++frame) {
        cHitWork* creature = creatureFight->boss.get();
        HitParam::cHitParams* life = creature != nullptr ? creature->getHitParams() : nullptr;
        if (life != nullptr && life->damageEnabled != 0 && life->life > kLastBlowLife &&
            creatureFight->battleState == static_cast<int32_t>(cBsWork::kStateBattle)) {
            life->life = kLastBlowLife;
            ++forms;
        }
        std::vector<uint32_t> keys;
        const float target = (creature != nullptr ? creature->getPosition().x : fourth->getPosition().x) + kCreatureOffset;
        if (fourth->getPosition().x > target) keys.push_back(kLeftCode);
        else if (fourth->getPosition().x < target - kCreatureSlack) keys.push_back(kRightCode);
        if (frame % kCreatureJumpPeriod < kCreatureJumpPress) keys.push_back(kJumpCode);
        if (frame % kAttackPeriod < kAttackPeriod / 2) keys.push_back(kAttackCode);
        run.holdKeys(keys);
        run.runTo(run.frames() + 1);
        if (creatureFight->battleState != creatureStates.back()) creatureStates.push_back(creatureFight->battleState);
    }
    run.holdKeys({});
    ASSERT_TRUE(routerun::foughtToItsDefeat(*creatureFight, creatureStates, false));
    EXPECT_EQ(forms, 2) << "both forms";
    ASSERT_TRUE(run.runUntilTop("cSceneRoadMap", kClearFrames)) << run.topScene();
    EXPECT_EQ(slot.params().stage, 5u) << "the road leads on to stage 5";
    EXPECT_NE(slot.params().stageStatus[4] & routerun::kStageCleared, 0u) << "stage 4 is cleared";
    run.runToPicture(run.frames() + kRoadMapPicture);
    EXPECT_TRUE(run.matches("extra_episode_route_road_map_5"));

    // Stage 5 follows: over the meadow (its lantern's extra life taken), up the staircase, across
    // the broken bridge, the lower hall and the ledge, up the long ascent and through the corridor
    // into the lava dragon's room; the dragon's life lowered to two blows once its battle has
    // begun, and slashes at its links as they cross the floor.
    cPlWork* fifth = awaitStagePlay(run);
    ASSERT_NE(fifth, nullptr);
    EXPECT_EQ(getCurrentStageNo(), 5u);
    EXPECT_EQ(fifth->getPosition().x, kFifthStartX) << "the stage's own start";
    const uint32_t livesOnTheMeadow = slot.getLives();
    ASSERT_TRUE(run.holdUntil(kRightCode, [fifth] { return fifth->getPosition().x >= kBeforeMeadowLantern; }, kStretchFrames));
    for (unsigned blow = 0; blow < kMeadowLanternBlows; ++blow) {
        run.press(kAttackCode);
        run.runTo(run.frames() + kMeadowBlowFrames);
    }
    ASSERT_TRUE(run.holdUntil(
        kRightCode, [&slot, livesOnTheMeadow] { return slot.getLives() == livesOnTheMeadow + 1; }, kMeadowPickFrames))
        << "the lantern's extra life at x " << fifth->getPosition().x;
    ASSERT_TRUE(walkOver(run, fifth, [fifth] { return fifth->getPosition().x >= kFifthCorridor; }, kFifthWalkFrames))
        << fifth->getPosition().x << " " << fifth->getPosition().y;
    EXPECT_EQ(fifth->getPosition().y, kFifthCorridorFloor);
    ASSERT_TRUE(walkOver(
        run, fifth, [] { return bossEventInSlot(0) != nullptr && bossEventInSlot(0)->isRunning(); }, kFifthWalkFrames))
        << fifth->getPosition().x << " " << fifth->getPosition().y;
    EventBoss::cManager* dragonFight = bossEventInSlot(0);
    ASSERT_TRUE(run.runUntil(
        [dragonFight] { return dragonFight->battleState == static_cast<int32_t>(cBsWork::kStateBattle); }, kSceneFrames))
        << dragonFight->battleState;
    ASSERT_NE(dragonFight->boss, nullptr);
    dragonFight->boss->getHitParams()->life = kDragonTwoBlows;
    std::vector<int32_t> dragonStates{dragonFight->battleState};
    for (unsigned frame = 0; frame < kDragonFrames && dragonFight->isRunning(); ++frame) {
        std::vector<uint32_t> keys;
        if (frame % kAttackPeriod < kAttackPeriod / 2) keys.push_back(kAttackCode);
        const QorVec3 p = fifth->getPosition();
        if (p.y < kInHole) {
            keys.push_back(p.x < kDragonPlace ? kRightCode : kLeftCode);
            if (frame % kHoleJumpPeriod < kHoleJumpPeriod / 2) keys.push_back(kJumpCode);
        }
        run.holdKeys(keys);
        run.runTo(run.frames() + 1);
        if (dragonFight->battleState != dragonStates.back()) dragonStates.push_back(dragonFight->battleState);
    }
    run.holdKeys({});
    ASSERT_TRUE(routerun::foughtToItsDefeat(*dragonFight, dragonStates));
    ASSERT_TRUE(run.runUntilTop("cSceneRoadMap", kClearFrames)) << run.topScene();
    EXPECT_EQ(slot.params().stage, 6u) << "the road leads on to stage 6";
    EXPECT_NE(slot.params().stageStatus[5] & routerun::kStageCleared, 0u) << "stage 5 is cleared";
    run.runToPicture(run.frames() + kRoadMapPicture);
    EXPECT_TRUE(run.matches("extra_episode_route_road_map_6"));

    // Stage 6 follows: up its stairs from the start, over the trench, to the corridor's way and
    // the pharaoh's room; the pharaoh's life lowered to two blows once its battle has begun, and
    // jumping slashes at its body from beside it.
    cPlWork* sixth = awaitStagePlay(run);
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(getCurrentStageNo(), 6u);
    EXPECT_EQ(sixth->getPosition().x, kSixthStartX) << "the stage's own start";
    ASSERT_TRUE(climbUntil(
        run, *sixth, [] { return bossFight<cEvBoss06>() != nullptr && bossFight<cEvBoss06>()->isRunning(); },
        kStairsFrames))
        << sixth->getPosition().x << " " << sixth->getPosition().y;
    EXPECT_EQ(sixth->getPosition().y, kPharaohWayTop);
    cEvBoss06* pharaohFight = bossFight<cEvBoss06>();
    ASSERT_TRUE(run.runUntil([pharaohFight] { return pharaohFight->battleState == cEvBoss06::kStateBattle; }, kSceneFrames))
        << pharaohFight->battleState;
    auto* pharaoh = dynamic_cast<Bs06::cBs06*>(pharaohFight->boss.get());
    ASSERT_NE(pharaoh, nullptr);
    pharaoh->getHitParams()->life = kDragonTwoBlows;
    std::vector<int32_t> pharaohStates{pharaohFight->battleState};
    const auto notePharaoh = [&] {
        if (pharaohFight->battleState != pharaohStates.back()) pharaohStates.push_back(pharaohFight->battleState);
    };
    ASSERT_TRUE(strikeUntil(
        run, *sixth, *pharaoh,
        [&] {
            notePharaoh();
            return pharaohFight->battleState != cEvBoss06::kStateBattle;
        },
        kPharaohFrames))
        << "the pharaoh's life stands at " << pharaoh->getHitParams()->life;
    ASSERT_TRUE(run.runUntil(
        [&] {
            notePharaoh();
            return !pharaohFight->isRunning();
        },
        kClearFrames));
    ASSERT_TRUE(routerun::foughtToItsDefeat(*pharaohFight, pharaohStates));
    ASSERT_TRUE(run.runUntilTop("cSceneRoadMap", kClearFrames)) << run.topScene();
    EXPECT_EQ(slot.params().stage, 7u) << "the road leads on to stage 7";
    EXPECT_NE(slot.params().stageStatus[6] & routerun::kStageCleared, 0u) << "stage 6 is cleared";
    run.runToPicture(run.frames() + kRoadMapPicture);
    EXPECT_TRUE(run.matches("extra_episode_route_road_map_7"));
}

}  // namespace extraepisoderouteruntest
