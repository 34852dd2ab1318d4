// Stage 4 as a player continuing a saved game plays it, on the keyboard alone: the slot at stage 4
// continued through the title and the file select, the plank climb from the stage's own start,
// the way to the ship with its hurdles, walking bones, lantern, sub-weapon and pit, the sea
// creature's two forms fought down on the deck, the sword that the stage's ending drops taken,
// the tutorial walked through, and the road map that follows. Nothing is moved, set or ended
// from the test except the boss's life once its battle has begun; the window is the smallest.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"

#include "engine/core/QorSSceneContext.h"
#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/enemy/EnemyCatalogue.h"
#include "game/event/EventBossManager.h"
#include "game/event/EventFunctions.h"
#include "game/event/EventStage.h"
#include "game/event/EventStage04.h"
#include "game/framework/InputFocus.h"
#include "game/framework/SlotQueries.h"
#include "game/framework/cBsWork.h"
#include "game/framework/cEmWork.h"
#include "game/framework/cPlWork.h"
#include "game/player/item/ItmStd.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace stage04routerun {

constexpr uint32_t kStage = 4;
using routerun::kStageCleared;

// "Start0" on the start floor; the plank climb over x 320-448, a plank every 32, the top one level
// with the way to the ship.
constexpr float kStartX = 96.0f;
constexpr float kStartFloor = 64.0f;
constexpr float kLadderX = 384.0f;
constexpr float kPlankStep = 32.0f;
constexpr int kPlanks = 73;
constexpr unsigned kJumpFrames = 40;
constexpr float kWayTop = 2400.0f;
// The stretches of the way: the walking bones come from x 2600 and 3000, the lantern stands at
// 3250 (struck from just before it), the sword user's second sub-weapon lies at 3400.
constexpr float kBonesEnd = 3100.0f;
constexpr float kLanternStrike = 3226.0f;
constexpr int32_t kLanternItem = 1;
constexpr float kPastItems = 3500.0f;
constexpr uint32_t kSubWeaponLevel = 2;
constexpr uint32_t kSwordUser = 0;
// The walk: blocked for this many frames, the player jumps (held for the next few); a foe this
// close ahead is struck instead.
constexpr unsigned kStallFrames = 6;
constexpr unsigned kJumpHold = 6;
constexpr unsigned kStallReset = 30;
constexpr float kFoeReach = 48.0f;
constexpr float kFoeBehind = 16.0f;
constexpr float kFoeHeight = 48.0f;
constexpr float kMinStep = 0.5f;
// An attack held for half of every period; in the fight a jump starts every jump period, for the
// creature's head rises above the deck, and the player keeps this far right of the creature.
constexpr unsigned kAttackPeriod = 10;
constexpr unsigned kJumpPeriod = 20;
constexpr unsigned kJumpPress = 3;
constexpr float kBossOffset = 40.0f;
constexpr float kBossSlack = 8.0f;
// The life each form is lowered to once it can be hurt: one blow ends it.
constexpr float kOneBlow = 1.0f;

bool playerHasControl() { return (gPlayerInputBlock & kGameFlowDemo) == 0; }

cPlWork* firstBody() {
    SceneMainGame::cSceneMainGame* game = mainGame();
    return game != nullptr ? game->playerBodies[0].get() : nullptr;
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

// The pick-ups of a kind lying in the stage.
int itemsOfKind(int32_t kind) {
    QorSSceneContext* contexts = QorSSceneContext::instance();
    QorSceneTaskRoot* root = contexts != nullptr ? contexts->getLayerRoot(18) : nullptr;
    int count = 0;
    if (root == nullptr) return count;
    for (const auto& child : root->childList()) {
        const auto* item = dynamic_cast<const ItmStd::cBody*>(child.get());
        if (item != nullptr && !item->isFinished() && static_cast<int32_t>(item->getKind()) == kind) ++count;
    }
    return count;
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

void strike(ProgramRun& run, unsigned frames) {
    for (unsigned frame = 0; frame < frames; ++frame) {
        run.holdKeys(frame % kAttackPeriod < kAttackPeriod / 2 ? std::vector<uint32_t>{kAttackCode}
                                                               : std::vector<uint32_t>{});
        run.runTo(run.frames() + 1);
    }
    run.holdKeys({});
}

uint32_t swordUserLevel() { return GameData::gameDataTable().entries[0].params().player.level[kSwordUser]; }

TEST(Stage04RouteRun, APlayerContinuesAtStageFourAndPlaysItFromItsStartThroughTheSeaCreatureToTheRoadMap) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    writeStageSlot(folder, kStage);
    ProgramRun run(folder);
    continueFirstSlot(run);
    cPlWork* body = awaitStagePlay(run);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getPosition().x, kStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, kStartFloor);

    // Up the planks, a jump a plank; the top one is level with the way.
    ASSERT_TRUE(run.holdUntil(kRightCode, [body] { return body->getPosition().x >= kLadderX; }, 600));
    run.runTo(run.frames() + 20);
    for (int plank = 1; plank <= kPlanks; ++plank) {
        run.press(kJumpCode);
        run.runTo(run.frames() + kJumpFrames);
        ASSERT_EQ(body->getPosition().y, kStartFloor + kPlankStep * static_cast<float>(plank)) << "plank " << plank;
    }
    EXPECT_EQ(body->getPosition().y, kWayTop);

    // Over the hurdles and through the walking bones.
    ASSERT_TRUE(walkTo(run, *body, kBonesEnd, 4000)) << body->getPosition().x << " " << body->getPosition().y;
    EXPECT_EQ(body->getPosition().y, kWayTop);
    // The lantern struck open: its large recovery falls to the way and is walked over, and so is
    // the sub-weapon beyond it.
    ASSERT_TRUE(walkTo(run, *body, kLanternStrike, 600));
    EXPECT_EQ(itemsOfKind(kLanternItem), 0);
    strike(run, 60);
    EXPECT_EQ(itemsOfKind(kLanternItem), 1) << "the lantern's recovery";
    EXPECT_EQ(swordUserLevel(), 1u);
    run.drawAt(run.frames() + 1);
    strike(run, 1);
    EXPECT_TRUE(run.matches("stage04_route_lantern"));
    ASSERT_TRUE(walkTo(run, *body, kPastItems, 600));
    EXPECT_EQ(itemsOfKind(kLanternItem), 0) << "the recovery was picked up";
    EXPECT_EQ(swordUserLevel(), kSubWeaponLevel) << "the sub-weapon was picked up";

    // Over the pit and the rise, along the way to the ship and into the boss line.
    ASSERT_FALSE(walkTo(run, *body, 1.0e9f, 9000)) << "no boss line";
    EventBoss::cManager* fight = bossEventInSlot(0);
    ASSERT_NE(fight, nullptr);
    ASSERT_TRUE(fight->isRunning()) << body->getPosition().x << " " << body->getPosition().y;
    EXPECT_EQ(body->getPosition().y, kWayTop);
    ASSERT_TRUE(run.runUntil([fight] { return fight->battleState == static_cast<int32_t>(cBsWork::kStateBattle); }, 3000))
        << fight->battleState;

    // Jump after jump at the creature's head, each form's life lowered to one blow once it can be
    // hurt, until both have fallen and the fight has played out.
    std::vector<int32_t> states{fight->battleState};
    int forms = 0;
    bool drawn = false;
    for (unsigned frame = 0; frame < 6000 && fight->isRunning(); ++frame) {
        cHitWork* boss = fight->boss.get();
        HitParam::cHitParams* life = boss != nullptr ? boss->getHitParams() : nullptr;
        if (life != nullptr && life->damageEnabled != 0 && life->life > kOneBlow &&
            fight->battleState == static_cast<int32_t>(cBsWork::kStateBattle)) {
            life->life = kOneBlow;
            ++forms;
        }
        std::vector<uint32_t> keys;
        const float target = (boss != nullptr ? boss->getPosition().x : body->getPosition().x) + kBossOffset;
        if (body->getPosition().x > target) keys.push_back(kLeftCode);
        else if (body->getPosition().x < target - kBossSlack) keys.push_back(kRightCode);
        if (frame % kJumpPeriod < kJumpPress) keys.push_back(kJumpCode);
        if (frame % kAttackPeriod < kAttackPeriod / 2) keys.push_back(kAttackCode);
        run.holdKeys(keys);
        const bool picture = !drawn && forms == 2;
        if (picture) run.drawAt(run.frames() + 1);
        run.runTo(run.frames() + 1);
        if (picture) {
            drawn = true;
            EXPECT_TRUE(run.matches("stage04_route_fight"));
        }
        if (fight->battleState != states.back()) states.push_back(fight->battleState);
    }
    run.holdKeys({});
    ASSERT_TRUE(routerun::foughtToItsDefeat(*fight, states, false));
    EXPECT_EQ(forms, 2) << "both forms";

    // The defeat ends the play: the ending drops the sword in front of the players, who walk up
    // to it and take it with Up; its talk is confirmed line by line.
    ASSERT_TRUE(run.runUntil([] { return runsStageEventMode(EventStage::cStage04::kModeEndEp1); }, 1500));
    ASSERT_TRUE(run.runUntil(playerHasControl, 1500)) << "the sword landed";
    body = firstBody();
    ASSERT_NE(body, nullptr);
    const float sword = EventStage::cStage04::stageEndFloorPoint().x;
    ASSERT_TRUE(run.holdUntil(kRightCode, [body, sword] { return body->getPosition().x >= sword - 8.0f; }, 600));
    ASSERT_TRUE(run.holdUntil(kUpCode, [] { return !playerHasControl(); }, 120)) << "the sword taken";
    for (int i = 0; i < 80 && !isGameDataFlagSet(EventStage::cStage04::kWeaponFlag); ++i) {
        run.press(kEnterCode);
        run.runTo(run.frames() + 30);
    }
    ASSERT_TRUE(isGameDataFlagSet(EventStage::cStage04::kWeaponFlag)) << "the ending's talk";

    // The tutorial gives the play back; the player walks past its line, and the road map follows.
    ASSERT_TRUE(run.runUntil([] { return stageEvent() != nullptr && stageEvent()->isRunning() && playerHasControl(); }, 1500))
        << "the tutorial";
    const float line = EventStage::cScriptBase::tutorialOf(static_cast<int32_t>(kStage)).lineX;
    ASSERT_TRUE(run.holdUntil(kRightCode, [line] { return firstBody() == nullptr || firstBody()->getPosition().x >= line || !playerHasControl(); }, 900));
    ASSERT_TRUE(run.runUntilTop("cSceneRoadMap", 3000)) << run.topScene();
    EXPECT_EQ(GameData::gameDataTable().entries[0].params().stage, kStage + 1) << "the road leads on to stage 5";
    EXPECT_NE(GameData::gameDataTable().entries[0].params().stageStatus[kStage] & kStageCleared, 0u) << "stage 4 is cleared";
    run.runToPicture(run.frames() + 200);
    EXPECT_TRUE(run.matches("stage04_route_road_map"));
}

}  // namespace stage04routerun
