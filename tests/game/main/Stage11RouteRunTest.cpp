// The final stage as a player continuing the final episode plays it, on the keyboard alone. With
// the companions joined or alone, the slot is continued at the base camp, the craft takes off and
// the shooting stage's clear leads to stage 11 (the final stretch's route; alone the ship has the
// fewest lives, one for the sword user). Then stage 11 from its own start: the sword user's first
// sub-weapon picked up on the floor and the lantern struck for the weapon points it holds. With the
// companions the walk goes on into the fourth battle with the final boss, whose body the player's
// own slashes fell at its full life while its rabbit heads still stand; the party hands its power
// to the sword user, the attack key releases his charge once it is full and the last slash cuts to
// black.
// Alone, the stairs at the start carry the player to the stairs before the tower, and the walk
// goes on into the fifth battle, where the player fights the body at its full life; once the boss is
// down the party lines up, the player jumps onto the mech dog at its arrow, which carries him off,
// and the attack key releases the charge in space. Then the game's own flow: the stage's clear
// ends the episode, and the story's ending demo (none alone), the credits (skipped on the attack
// key, as a player may), the announcement and the title follow. Nothing is moved, set or ended
// from the test: the shooting stage's boss and both battles' bodies are fought at their full life.
// The window is the smallest, so that each drawn frame is cheap.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/FinalRoute.h"
#include "tests/game/main/RouteRun.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorSSceneContext.h"
#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cSceneCredit.h"
#include "game/app/cSceneEndingDemo.h"
#include "game/boss/bs11/cBs11.h"
#include "game/boss/bs11/cBs11_Base.h"
#include "game/boss/bs11/cEmBs11.h"
#include "game/boss/bs12/cBs12.h"
#include "game/event/EventBossManager.h"
#include "game/event/cFinalBattleAllyLinks.h"
#include "game/event/cEvBossFinal.h"
#include "game/event/cEvBoss11.h"
#include "game/event/cEvBoss12.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/work/cPlWork.h"
#include "game/player/body/cBody.h"
#include "game/player/item/ItmStd.h"
#include "game/player/registry/PlayerRegistry.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace stage11routeruntest {

using EventBoss::cEvBoss11;
using EventBoss::cEvBoss12;

constexpr uint32_t kStage = 11;
// The final episode's endings: with companions, and alone.
constexpr int32_t kEndingWithCompanions = 4;
constexpr int32_t kEndingAlone = 5;

// The start in the fourth battle's room, and the way to its boss line: the sword user's first
// sub-weapon on the floor, the lantern a step further, struck from a little short of it.
constexpr float kStartX = 15600.0f;
constexpr float kStartFloor = 1712.0f;
constexpr uint32_t kFirstSubWeapon = 13;
constexpr float kLanternStrike = 15626.0f;
constexpr uint32_t kLanternItem = 4;
constexpr unsigned kDropFrames = 30;
// The stairs at the start rise to the left from x 15616; their top end is a stairs warp that
// stands only for the sword user alone and lands at the top of the stairs before the tower.
constexpr float kStairsFoot = 15618.0f;
constexpr float kTowerFloor = 1232.0f;
constexpr float kTowerLeft = 16640.0f;
constexpr unsigned kWalkFrames = 600;
constexpr unsigned kFightFrames = 4000;
constexpr unsigned kEndingFrames = 30000;
// The player takes the sword user's place a little left of the mech dog, and jumps onto it.
constexpr float kBesideTheDog = 64.0f;
constexpr float kOnTheDog = 4.0f;
constexpr float kPlaceSlack = 1.0f;
constexpr unsigned kBoardFrames = 400;
constexpr unsigned kBoardJumpPeriod = 60;
constexpr unsigned kBoardJumpHold = 12;

// The final stretch as a player plays it: the slot continued at the base camp, the craft's
// take-off, the shooting stage and its boss, on to stage 11; the first player's body once its play
// has begun, or null with the failure added.
cPlWork* reachStageEleven(ProgramRun& run) {
    finalroute::reachStageEleven(run);
    SceneMainGame::cSceneMainGame* game = mainGame();
    cPlWork* body = game != nullptr ? game->playerBodies[0].get() : nullptr;
    if (body == nullptr) ADD_FAILURE() << "no player's body on stage 11; the top scene is " << run.topScene();
    return body;
}

// Walks into the boss line of `Fight`'s slot until its battle has begun (the other final battle
// left unstarted); the fight, or null with the failure added.
template <class Fight>
Fight* enterTheBattle(ProgramRun& run, const cPlWork& body, int32_t otherSlot, unsigned walkLimit) {
    if (!finalroute::enterTheFinalBattle(run, body, Fight::kSlot, otherSlot, walkLimit)) return nullptr;
    auto* fight = bossFight<Fight>(Fight::kSlot);
    if (fight == nullptr) ADD_FAILURE() << "no fight in the slot";
    return fight;
}

// From the start: right over the sub-weapon to the lantern, struck; both items taken on the way.
void takeTheWaysItems(ProgramRun& run, cPlWork& body, const char* golden) {
    ItmStd::cBody::SPtr subWeapon(routerun::itemOfKind(kFirstSubWeapon));
    ASSERT_TRUE(subWeapon) << "the sub-weapon on the floor";
    ASSERT_TRUE(run.holdUntil(kRightCode, [&body] { return body.getPosition().x >= kLanternStrike; }, kWalkFrames));
    EXPECT_EQ(subWeapon->workFlags & 1u, 1u) << "the sub-weapon was picked up";
    ASSERT_EQ(routerun::itemOfKind(kLanternItem), nullptr);
    run.press(kAttackCode);
    run.runTo(run.frames() + kDropFrames);
    ItmStd::cBody::SPtr drop(routerun::itemOfKind(kLanternItem));
    ASSERT_TRUE(drop) << "the lantern's weapon points";
    run.drawAt(run.frames() + 1);
    run.runTo(run.frames() + 1);
    EXPECT_TRUE(run.matches(golden));
    ASSERT_TRUE(run.holdUntil(kRightCode, [&drop] { return (drop->workFlags & 1u) != 0; }, kDropFrames));
}

// The scenes after the stage in turn until the title, each seen once: the first of them (the
// ending demo, or the credits for a story without one) shows the story's ending and is pictured
// once it has shown for a while; the credits are skipped on the attack key and the announcement
// is confirmed.
void followTheEndingToTheTitle(ProgramRun& run, int32_t kind, const std::vector<std::string>& scenes,
                               const char* golden) {
    std::vector<std::string> seen;
    unsigned since = 0;
    constexpr unsigned kPictureAt = 150;
    constexpr unsigned kSkipAt = 200;
    constexpr unsigned kConfirmPeriod = 30;
    bool pictured = false;
    ASSERT_TRUE(run.runUntil(
        [&] {
            const std::string name = run.topScene();
            if (seen.empty() || name != seen.back()) {
                seen.push_back(name);
                since = run.frames();
                if (seen.size() == 2) {
                    run.drawAt(since + kPictureAt);
                    const auto* demo = dynamic_cast<const cSceneEndingDemo*>(run.top());
                    const auto* credits = dynamic_cast<const cSceneCredit*>(run.top());
                    EXPECT_EQ(demo != nullptr ? demo->kind : credits != nullptr ? credits->kind : -1, kind)
                        << "the story's ending";
                }
            }
            const unsigned shown = run.frames() - since;
            if (seen.size() == 2 && shown == kPictureAt) {
                pictured = true;
                EXPECT_TRUE(run.matches(golden));
            }
            if (name == "cSceneCredit" && shown == kSkipAt) run.press(kAttackCode);
            const bool confirms = name == "cSceneEpilogue" || name == "cSceneAnnounce";
            if (confirms && shown % kConfirmPeriod == kConfirmPeriod - 1) {
                run.press(kEnterCode);
            }
            return name == "cSceneTitle";
        },
        kEndingFrames))
        << run.topScene();
    EXPECT_TRUE(pictured);
    // The epilogue has nothing for the final episode's stories and hands over within its first
    // frame.
    EXPECT_EQ(seen, scenes);
}

TEST(Stage11RouteRun, WithTheCompanionsTheFourthBattleEndsInTheEndingAndTheTitle) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    finalroute::writeFinalStretchSlot(folder, true);
    ProgramRun run(folder);
    cPlWork* body = reachStageEleven(run);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(getCurrentStageNo(), kStage);
    EXPECT_EQ(body->getPosition().x, kStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, kStartFloor);
    EXPECT_EQ(getStoryState(), kEndingWithCompanions);
    ASSERT_NO_FATAL_FAILURE(takeTheWaysItems(run, *body, "stage11_route_way"));

    auto* fight = enterTheBattle<cEvBoss11>(run, *body, cEvBoss12::kSlot, 2500);
    ASSERT_NE(fight, nullptr);
    std::vector<int32_t> states{fight->battleState};
    const auto collect = [&] {
        if (states.back() != fight->battleState) states.push_back(fight->battleState);
    };
    run.runToPicture(run.frames() + 60);
    EXPECT_TRUE(run.matches("stage11_route_fourth_battle"));
    collect();
    ASSERT_TRUE(fight->boss);
    const HitParam::cHitParams& bodyLife = *fight->boss->getHitParams();
    ASSERT_NE(bodyLife.lifeRecord, nullptr);
    EXPECT_EQ(bodyLife.life, bodyLife.lifeRecord->maxLife) << "the body at its full life";
    ASSERT_GE(finalroute::fightTheBody(run, *fight), 0) << "the body at its full life";
    auto* finalBoss = dynamic_cast<cBs11*>(fight->boss.get());
    ASSERT_NE(finalBoss, nullptr);
    for (cEmBs11* head : {finalBoss->rightHead.get(), finalBoss->leftHead.get()})
        EXPECT_TRUE(head != nullptr && !head->isLifeZero()) << "the body fell with its heads standing";
    // The party's power on its way to the sword user, whose charge the attack key releases once
    // it is full.
    ASSERT_NO_FATAL_FAILURE(finalroute::awaitTheFullCharge(run, *fight, states));
    for (uint32_t c : {EventBoss::kCharExorcist, EventBoss::kCharGunner, EventBoss::kCharMechDog})
        EXPECT_NE(fight->ally(c), nullptr) << "the companion " << c << " lines up";
    ASSERT_NO_FATAL_FAILURE(finalroute::releaseTheLastSlash(run, *fight, states, "stage11_route_last_slash"));
    EXPECT_TRUE(routerun::foughtToItsDefeat(*fight, states));
    ASSERT_NO_FATAL_FAILURE(followTheEndingToTheTitle(
        run, kEndingWithCompanions,
        {"cSceneMainGame", "cSceneEndingDemo", "cSceneCredit", "cSceneAnnounce", "cSceneTitle"},
        "stage11_route_ending_with_companions"));
}

TEST(Stage11RouteRun, AloneTheStairsLeadToTheFifthBattleAndItEndsInTheEndingAndTheTitle) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    finalroute::writeFinalStretchSlot(folder, false);
    ProgramRun run(folder);
    cPlWork* body = reachStageEleven(run);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(getCurrentStageNo(), kStage);
    EXPECT_EQ(body->getPosition().x, kStartX) << "the stage's own start";
    EXPECT_EQ(getStoryState(), kEndingAlone);
    ASSERT_NO_FATAL_FAILURE(takeTheWaysItems(run, *body, "stage11_route_way_alone"));

    // Back to the stairs' foot and up them; their top carries the player to the tower's stairs.
    ASSERT_TRUE(run.holdUntil(kLeftCode, [body] { return body->getPosition().x <= kStairsFoot; }, kWalkFrames));
    ASSERT_TRUE(run.holdUntil(kUpCode, [body] { return body->getPosition().x >= kTowerLeft; }, kWalkFrames))
        << body->getPosition().x << " " << body->getPosition().y;
    ASSERT_TRUE(run.runUntil([body] { return body->getPosition().y == kTowerFloor; }, 120));
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("stage11_route_tower_foot"));

    auto* fight = enterTheBattle<cEvBoss12>(run, *body, cEvBoss11::kSlot, 3000);
    ASSERT_NE(fight, nullptr);
    std::vector<int32_t> states{fight->battleState};
    const auto collect = [&] {
        if (states.back() != fight->battleState) states.push_back(fight->battleState);
    };
    run.runToPicture(run.frames() + 60);
    EXPECT_TRUE(run.matches("stage11_route_fifth_battle"));
    ASSERT_TRUE(fight->boss);
    ASSERT_GE(finalroute::fightTheBody(run, *fight), 0) << "the body at its full life";
    body = mainGame()->playerBodies[0].get();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(run.runUntil(
        [&] {
            collect();
            return fight->battleState == static_cast<int32_t>(cBsWork::kStateLastAttack);
        },
        kFightFrames))
        << fight->battleState;
    // The party lines up; the player, in the sword user's place, jumps onto the mech dog at its
    // arrow, which carries him off.
    const auto dog = [] { return EventBoss::getFinalBattleAlly(EventBoss::kCharMechDog); };
    ASSERT_TRUE(run.runUntil(
        [&] {
            collect();
            return dog() != nullptr &&
                   std::fabs(body->getPosition().x - (dog()->getPosition().x - kBesideTheDog)) < kPlaceSlack;
        },
        kFightFrames))
        << fight->battleState << " " << body->getPosition().x;
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("stage11_route_the_mech_dogs_arrow"));
    for (unsigned f = 0; f < kBoardFrames && fight->battleState != cEvBoss12::kStateRoomDemoOver; ++f) {
        std::vector<uint32_t> keys;
        if (f % kBoardJumpPeriod < kBoardJumpHold) keys.push_back(kJumpCode);
        if (dog() != nullptr && body->getPosition().x < dog()->getPosition().x - kOnTheDog) keys.push_back(kRightCode);
        run.holdKeys(keys);
        run.runTo(run.frames() + 1);
        collect();
    }
    run.holdKeys({});
    ASSERT_EQ(fight->battleState, cEvBoss12::kStateRoomDemoOver)
        << body->getPosition().x << " " << body->getPosition().y;
    ASSERT_TRUE(run.runUntil([fight] { return fight->supportShellFlag == 1; }, kFightFrames));
    ASSERT_TRUE(run.runUntil(
        [] {
            cHitWork* sword = EventBoss::getFinalBattleAlly(EventBoss::kCharSwordUser);
            return sword != nullptr && sword->getObjSeqLabel(0) == hashName("demo_Bs11jumpchargefull");
        },
        1500));
    run.press(kAttackCode);
    ASSERT_TRUE(run.runUntil([fight] { return fight->supportShellFlag == 0; }, 600));
    run.runToPicture(run.frames() + 10);
    EXPECT_TRUE(run.matches("stage11_route_last_slash_alone"));
    ASSERT_TRUE(run.runUntil(
        [&] {
            collect();
            return fight->concluded;
        },
        kFightFrames));
    EXPECT_TRUE(routerun::foughtToItsDefeat(*fight, states));
    // This story has no ending demo: the credits come first.
    ASSERT_NO_FATAL_FAILURE(followTheEndingToTheTitle(
        run, kEndingAlone, {"cSceneMainGame", "cSceneCredit", "cSceneAnnounce", "cSceneTitle"},
        "stage11_route_credits_alone"));
}

}  // namespace stage11routeruntest
