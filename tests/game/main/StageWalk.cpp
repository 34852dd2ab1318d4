#include "tests/game/main/StageWalk.h"
#include "tests/game/main/BossFighter.h"
#include "tests/game/main/RouteRun.h"

#include "engine/core/QorSSceneContext.h"
#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskCamera.h"
#include "game/boss/bs03/cBs03.h"
#include "game/boss/bs06/cBs06.h"
#include "game/boss/bs07/Bs07Labels.h"
#include "game/boss/bs07/cBs07.h"
#include "game/boss/bs07/cEshBs07Region.h"
#include "game/enemy/EnemyCatalogue.h"
#include "game/event/EventBossManager.h"
#include "game/event/EventManager.h"
#include "game/event/cEvBoss07.h"
#include "game/framework/cBsWork.h"
#include "game/framework/cEmWork.h"
#include "game/framework/cPlWork.h"
#include "game/player/item/ItmStd.h"
#include "game/player/registry/PlayerGameData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>

namespace stagewalk {

using namespace programrun;

namespace {

// The one-way planks of every stage's ladders: 32 apart, a jump each.
constexpr float kPlankStep = 32.0f;
constexpr unsigned kPlankJumpFrames = 40;
constexpr unsigned kSettleFrames = 20;
// An attack held for half of every period.
constexpr unsigned kAttackPeriod = 10;
// How long a boss's entrance may take before its battle.
constexpr unsigned kEntranceFrames = 3000;
// Each boss's life once its battle has begun: the last blow's worth.
constexpr float kLastBlowLife = 1.0f;

// Stage 1: the ladder over x 608-736 up to the sky way; the room's floor, reached by stepping off
// the sky way's end; the wyvern waits at x 11914 and is struck from a step short of it. The
// picture is taken once its life stands at half.
constexpr float kSkyLadderX = 664.0f;
constexpr int kSkyLadderPlanks = 78;
constexpr unsigned kToTheLadderFrames = 600;
constexpr float kWyvernRoomFloor = 2448.0f;
constexpr float kWyvernRoomEntrance = 11700.0f;
constexpr unsigned kSkyWayFrames = 12000;
constexpr unsigned kBossLineFrames = 600;
constexpr float kWyvernStriking = 11880.0f;
constexpr unsigned kWyvernStrikingFrames = 300;
constexpr float kWyvernHalfLife = 64.0f;
constexpr unsigned kWyvernFrames = 4000;

// Stage 2: the stairs rise a cell a step; a walk that has not moved on for this many frames stands
// against the next step, and the jump is held for a hop's height. The lanterns stand on steps 8
// and 12 (each step 112 wide and 16 up), struck from this far left of them, three blows apart.
constexpr int kStairStalledFrames = 4;
constexpr unsigned kHopFrames = 14;
constexpr int kMaxHops = 200;
constexpr unsigned kStairFrames = 30000;
struct StairLantern {
    float x;
    float stepTop;
};
constexpr StairLantern kStairLanternPlaces[kStairLanterns] = {{1144.0f, 208.0f}, {1592.0f, 272.0f}};
constexpr float kStairLanternReach = 24.0f;
constexpr int kStairLanternBlows = 3;
constexpr unsigned kStairBlowFrames = 12;
constexpr unsigned kWalkOverLantern = 120;
// The mushroom is struck from within this reach.
constexpr float kMushroomReach = 40.0f;
constexpr unsigned kMushroomFrames = 4000;

// Stage 3: planks every 32 from the start floor up over the wall, the way's left end a step off the
// top one; two planks up onto each cloud ledge over the way; the lantern on the first ledge.
constexpr float kCloudLadderX = 384.0f;
constexpr float kCloudStartFloor = 64.0f;
constexpr int kCloudLadderPlanks = 6;
constexpr float kCloudLadderTop = kCloudStartFloor + kPlankStep * kCloudLadderPlanks;
constexpr float kCloudWayLeft = 448.0f;
constexpr float kStepOff = 16.0f;
constexpr unsigned kStepOffFrames = 300;
constexpr unsigned kLedgeWalkFrames = 1500;
constexpr float kLanternLedgeX = 1320.0f;
constexpr float kWeaponLedgeX = 3240.0f;
constexpr int kLedgePlanks = 2;
constexpr float kLedgeLanternX = 1488.0f;
constexpr float kLedgeLanternReach = 24.0f;
constexpr unsigned kToTheLanternFrames = 300;
// The soldier on the machine's front is struck with a slash this soon into a jump, from this near
// (out of the machine's body's reach).
constexpr float kMachineStrike = 44.0f;
constexpr unsigned kToTheMachineFrames = 300;
constexpr unsigned kSlashDelay = 2;
constexpr int kSlashTries = 8;
constexpr unsigned kMachineEndFrames = 4000;

// Stage 4: the plank climb over x 320-448 from the start floor; the walking bones come from x 2600
// and 3000, the lantern stands at 3250 (struck from just before it), the sword user's second
// sub-weapon lies at 3400.
constexpr float kShipLadderX = 384.0f;
constexpr float kShipStartFloor = 64.0f;
constexpr int kShipLadderPlanks = 73;
constexpr float kBonesEnd = 3100.0f;
constexpr unsigned kBonesFrames = 4000;
constexpr float kWayLanternStrike = 3226.0f;
constexpr float kPastWayItems = 3500.0f;
constexpr unsigned kStretchFrames = 600;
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
constexpr int kCreatureForms = 2;
constexpr unsigned kCreatureFrames = 6000;

// Stage 5: the meadow's lantern at x 560, struck from just left of it, its extra life falling where
// it hung. The gaps of the broken bridge and of the long ascent, each 32 wide, are jumped a little
// before each one's left edge; a jump is the key held for most of the rise, and a player who has
// not moved on for a few frames stands before a step or a hurdle and jumps it.
constexpr float kBeforeMeadowLantern = 530.0f;
constexpr unsigned kMeadowLanternBlows = 12;
constexpr unsigned kMeadowBlowFrames = 10;
constexpr unsigned kMeadowPickFrames = 120;
constexpr float kGaps[] = {1696.0f, 1888.0f, 2080.0f, 2272.0f, 2464.0f, 5344.0f, 5856.0f};
constexpr float kTakeOff = 14.0f;
constexpr unsigned kGapJumpFrames = 20;
constexpr unsigned kStuckFrames = 3;
// The dragon's life once its battle runs: two blows of the sword user's slash (4 each). The
// player's place in its room, on the floor between the first two holes it breaks (x 9136-9216);
// a hole's floor lies a riser below the room's.
constexpr float kDragonTwoBlows = 8.0f;
constexpr float kDragonPlace = 9176.0f;
constexpr float kInHole = kStageFiveCorridorFloor - 8.0f;
constexpr unsigned kHoleJumpPeriod = 30;
constexpr unsigned kDragonPicture = 120;
constexpr unsigned kDragonFrames = 6000;

// Stage 6: the walk has stalled against a riser when this many frames in a row each move the
// player less than kStalled (a walking step now and then moves nothing); a jump is given a few
// frames before the walk looks for the next. The trench's left edge.
constexpr float kStageSixTrenchLeft = 3152.0f;
constexpr float kStalled = 0.5f;
constexpr unsigned kStalledRiserFrames = 3;
constexpr unsigned kJumpSettle = 10;
// A boss's fight, after its battle, may take this long to play its last attack and its death; a
// fight lost this often is not won.
constexpr unsigned kFightEndFrames = 12000;
constexpr int kMostTries = 12;
// The walk back from the start point into a fight, hopping where it stands still.
constexpr unsigned kBackInFrames = 6000;
constexpr int kBackInStill = 4;
constexpr unsigned kBackInHop = 14;

// Stage 7: one-way planks every 32 over x 320-448, the top one just below the way, whose left end
// at x 448 is a long jump from the top plank; a walk that has not moved for a few frames has met
// a step and jumps it. The two lanterns hang over the way at x 1488 and 1536, struck from before
// each; the step with the sub-weapon lies before x 2560. The flyer comes down to the player's
// sword: blows held for half of every period and a jump at the start of every longer one.
constexpr float kTowerLadderX = 384.0f;
constexpr float kTowerStartFloor = 64.0f;
constexpr int kTowerPlanks = 31;
constexpr unsigned kLongJumpFrames = 20;
constexpr float kOnTheTowerWayX = 464.0f;
constexpr unsigned kOntoTheWayFrames = 300;
constexpr int kHoppingStillFrames = 4;
constexpr float kTowerLanternStrikeX[] = {1470.0f, 1518.0f};
constexpr unsigned kToTowerLanternFrames = 1200;
constexpr float kPastTowerLanternsX = 1600.0f;
constexpr unsigned kPastTowerLanternsFrames = 300;
constexpr int kTowerLanternBlows = 3;
constexpr unsigned kTowerBlowFrames = 12;
constexpr float kPastStepX = 2560.0f;
constexpr unsigned kOverTheStepFrames = 1500;
constexpr unsigned kToTheDoorFrames = 2400;
// The door's walk through, and the flyer's room: its own camera area past the door.
constexpr unsigned kDoorFrames = 900;
constexpr uint32_t kFlyersRoomArea = 2;
constexpr unsigned kFlyersBossLineFrames = 900;
// The flyer comes down within this far either side of where it aims, and has come down once it
// stands this near it. A legion shell's box is 32 wide and rises 32 from its point; a leg is
// reckoned from a little before its start.
constexpr float kFlyerLanding = 56.0f;
constexpr float kFlyerArrived = 2.0f;
constexpr float kLegionBox = 32.0f;
constexpr float kLegionHalf = 16.0f;
constexpr float kLegionReach = 24.0f;
// The legion: its shells march this fast, one every 6 frames, 28 of them; the first leaves this
// long after the flyer stands still after its pose (its wait, then the shake), or at most this
// long after the pose's end; a leg is kept out of a little before the column can reach it.
constexpr float kLegionPace = 5.0f;
constexpr float kLegionColumn = 27.0f * 6.0f;
constexpr unsigned kStandToMarch = 90;
constexpr unsigned kPoseToMarch = 120;
constexpr float kLegionLead = 20.0f;

// Stage 9: the lantern over the start floor at x 400, the sub-weapon on the floor at x 640. The
// first player's default keys of the character switches, forwards and backwards.
constexpr float kStartLanternStrike = 376.0f;
constexpr unsigned kDropFrames = 30;
constexpr float kBeforeSubWeapon = 560.0f;
constexpr float kPastSubWeapon = 700.0f;
constexpr uint32_t kSwitchForwardCode = 5;
constexpr uint32_t kSwitchBackCode = 17;
constexpr unsigned kSwitchFrames = 60;
constexpr uint32_t kSwordUser = 0;
constexpr uint32_t kFirstSubWeapon = 1;
constexpr uint32_t kSecondSubWeapon = 2;

bool bossLineRuns() { return bossEventInSlot(0) != nullptr && bossEventInSlot(0)->isRunning(); }

bool awaitBattle(ProgramRun& run, EventBoss::cManager& fight) {
    const bool begun = run.runUntil(
        [&fight] { return fight.battleState == static_cast<int32_t>(cBsWork::kStateBattle); }, kEntranceFrames);
    if (!begun) ADD_FAILURE() << "the battle did not begin; the fight stays at " << fight.battleState;
    return begun;
}

void note(const EventBoss::cManager& fight, std::vector<int32_t>& states) {
    if (fight.battleState != states.back()) states.push_back(fight.battleState);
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
        if (bossLineRuns()) break;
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

}  // namespace

void climbPlanks(ProgramRun& run, cPlWork& body, float x, float floor, int planks, unsigned walkLimit) {
    ASSERT_TRUE(run.holdUntil(kRightCode, [&body, x] { return body.getPosition().x >= x; }, walkLimit))
        << body.getPosition().x << " " << body.getPosition().y;
    run.runTo(run.frames() + kSettleFrames);
    ASSERT_EQ(body.getPosition().y, floor);
    for (int plank = 1; plank <= planks; ++plank) {
        run.press(kJumpCode);
        run.runTo(run.frames() + kPlankJumpFrames);
        ASSERT_EQ(body.getPosition().y, floor + kPlankStep * static_cast<float>(plank)) << "plank " << plank;
    }
}

void strike(ProgramRun& run, unsigned frames) {
    for (unsigned frame = 0; frame < frames; ++frame) {
        run.holdKeys(frame % kAttackPeriod < kAttackPeriod / 2 ? std::vector<uint32_t>{kAttackCode}
                                                               : std::vector<uint32_t>{});
        run.runTo(run.frames() + 1);
    }
    run.holdKeys({});
}

bool followToItsEnd(ProgramRun& run, EventBoss::cManager& fight, std::vector<int32_t>& states, unsigned limit) {
    return run.runUntil(
        [&fight, &states] {
            note(fight, states);
            return !fight.isRunning();
        },
        limit);
}

bool walkBackIntoTheFight(ProgramRun& run, EventBoss::cManager& fight) {
    const auto playing = [] { return mainGame() != nullptr && mainGame()->inPlay && mainGame()->playerBodies[0]; };
    if (!run.runUntil(playing, kBackInFrames)) {
        ADD_FAILURE() << "no play after the lost fight; the top scene is " << run.topScene();
        return false;
    }
    const cPlWork& body = *mainGame()->playerBodies[0];
    float lastX = body.getPosition().x;
    int still = 0;
    run.holdKeys({kRightCode});
    const bool back = run.runUntil(
        [&] {
            if (fight.isRunning()) return true;
            const float x = body.getPosition().x;
            still = x > lastX ? 0 : still + 1;
            lastX = x;
            run.holdKeys(still >= kBackInStill ? std::vector<uint32_t>{kRightCode, kJumpCode} : std::vector<uint32_t>{kRightCode});
            if (still >= kBackInStill + static_cast<int>(kBackInHop)) still = 0;
            return false;
        },
        kBackInFrames);
    run.holdKeys({});
    if (!back) {
        ADD_FAILURE() << "the walk back did not start the fight again; the player at " << body.getPosition().x;
        return false;
    }
    return awaitBattle(run, fight);
}

// Stage 1.

void climbToTheSkyWay(ProgramRun& run, cPlWork& body) {
    climbPlanks(run, body, kSkyLadderX, kStageOneStartFloor, kSkyLadderPlanks, kToTheLadderFrames);
}

void walkTheSkyWay(ProgramRun& run, cPlWork& body) {
    ASSERT_TRUE(run.holdUntil(kRightCode, [&body] { return body.getPosition().x >= kWyvernRoomEntrance; }, kSkyWayFrames))
        << body.getPosition().x << " " << body.getPosition().y;
    EXPECT_EQ(body.getPosition().y, kWyvernRoomFloor);
}

WyvernFight fightTheWyvern(ProgramRun& run, cPlWork& body, const char* halfwayGolden) {
    WyvernFight out;
    if (!run.holdUntil(kRightCode, bossLineRuns, kBossLineFrames)) {
        ADD_FAILURE() << "no boss line by " << body.getPosition().x;
        return out;
    }
    out.fight = bossEventInSlot(0);
    EventBoss::cManager& fight = *out.fight;
    if (!awaitBattle(run, fight)) return out;
    if (!run.holdUntil(kRightCode, [&body] { return body.getPosition().x >= kWyvernStriking; }, kWyvernStrikingFrames)) {
        ADD_FAILURE() << "the wyvern was not reached: " << body.getPosition().x;
        return out;
    }
    out.states.push_back(fight.battleState);
    for (unsigned frame = 0; frame < kWyvernFrames && fight.isRunning(); ++frame) {
        run.holdKeys(frame % kAttackPeriod < kAttackPeriod / 2 ? std::vector<uint32_t>{kAttackCode}
                                                               : std::vector<uint32_t>{});
        const cHitWork* boss = fight.boss.get();
        const bool drawn = halfwayGolden != nullptr && !out.halfway && boss != nullptr &&
                           boss->getHitParams() != nullptr && boss->getHitParams()->life <= kWyvernHalfLife;
        if (drawn) run.drawAt(run.frames() + 1);
        run.runTo(run.frames() + 1);
        if (drawn) {
            out.halfway = true;
            EXPECT_TRUE(run.matches(halfwayGolden));
        }
        note(fight, out.states);
    }
    run.holdKeys({});
    return out;
}

// Stage 2.

int climbTheStairs(ProgramRun& run, cPlWork& body, const std::function<void(std::size_t)>& struck) {
    run.holdKeys({kRightCode});
    int still = 0;
    int hops = 0;
    std::size_t nextLantern = struck ? 0 : kStairLanterns;
    QorVec3 last = body.getPosition();
    for (unsigned frame = 0; frame < kStairFrames && hops <= kMaxHops; ++frame) {
        run.runTo(run.frames() + 1);
        if (bossLineRuns()) break;
        const QorVec3 p = body.getPosition();
        if (nextLantern < kStairLanterns) {
            const StairLantern& lantern = kStairLanternPlaces[nextLantern];
            if (p.y == lantern.stepTop && p.x >= lantern.x - kStairLanternReach) {
                run.holdKeys({});
                for (int blow = 0; blow < kStairLanternBlows; ++blow) {
                    run.press(kAttackCode);
                    run.runTo(run.frames() + kStairBlowFrames);
                }
                struck(nextLantern);
                // On over the spot where it stood, through its item.
                run.holdUntil(kRightCode, [&body, &lantern] { return body.getPosition().x >= lantern.x; },
                              kWalkOverLantern);
                run.holdKeys({kRightCode});
                ++nextLantern;
                last = body.getPosition();
                still = 0;
                continue;
            }
        }
        still = (p.x > last.x || p.y != last.y) ? 0 : still + 1;
        last = p;
        if (still >= kStairStalledFrames) {
            ++hops;
            still = 0;
            run.hold(kJumpCode, kHopFrames);
        }
    }
    run.holdKeys({});
    return hops;
}

MushroomFight fightTheMushroom(ProgramRun& run, cPlWork& body, EventBoss::cManager& fight, const char* felledGolden) {
    MushroomFight out;
    if (!awaitBattle(run, fight)) return out;
    cHitWork* boss = fight.boss.get();
    if (boss == nullptr || boss->getHitParams() == nullptr) {
        ADD_FAILURE() << "no mushroom in the fight";
        return out;
    }
    boss->getHitParams()->life = kLastBlowLife;
    out.states.push_back(fight.battleState);
    for (unsigned frame = 0; frame < kMushroomFrames && fight.isRunning(); ++frame) {
        std::vector<uint32_t> keys;
        if (frame % kAttackPeriod < kAttackPeriod / 2) keys.push_back(kAttackCode);
        const float dx = boss->getPosition().x - body.getPosition().x;
        if (std::fabs(dx) > kMushroomReach) keys.push_back(dx > 0.0f ? kRightCode : kLeftCode);
        run.holdKeys(keys);
        // The frame after the blow that empties its life.
        const bool felledNow = !out.felled && boss->getHitParams()->life <= 0.0f;
        if (felledNow) out.felled = true;
        if (felledNow && felledGolden != nullptr) {
            run.runToPicture(run.frames() + 1);
            EXPECT_TRUE(run.matches(felledGolden));
        } else {
            run.runTo(run.frames() + 1);
        }
        note(fight, out.states);
    }
    run.holdKeys({});
    return out;
}

// Stage 3.

void climbOntoTheCloudWay(ProgramRun& run, cPlWork& body) {
    ASSERT_NO_FATAL_FAILURE(climbPlanks(run, body, kCloudLadderX, kCloudStartFloor, kCloudLadderPlanks, kLedgeWalkFrames));
    // Right is kept held while the jump is pressed.
    run.holdKeys({kRightCode});
    const bool onTheWay = run.runUntil(
        [&run, &body] {
            if (body.getPosition().x >= kCloudWayLeft - kStepOff && body.getPosition().y == kCloudLadderTop)
                run.press(kJumpCode);
            return body.getPosition().x > kCloudWayLeft + kStepOff;
        },
        kStepOffFrames);
    run.holdKeys({});
    ASSERT_TRUE(onTheWay) << body.getPosition().x << " " << body.getPosition().y;
    run.runTo(run.frames() + kSettleFrames);
    ASSERT_EQ(body.getPosition().y, kStageThreeWayTop);
}

void climbTheLanternLedge(ProgramRun& run, cPlWork& body) {
    climbPlanks(run, body, kLanternLedgeX, kStageThreeWayTop, kLedgePlanks, kLedgeWalkFrames);
}

void climbTheWeaponLedge(ProgramRun& run, cPlWork& body) {
    climbPlanks(run, body, kWeaponLedgeX, kStageThreeWayTop, kLedgePlanks, kLedgeWalkFrames);
}

bool walkToTheLedgeLantern(ProgramRun& run, cPlWork& body) {
    return run.holdUntil(
        kRightCode, [&body] { return body.getPosition().x >= kLedgeLanternX - kLedgeLanternReach; }, kToTheLanternFrames);
}

void fightTheMachine(ProgramRun& run, cPlWork& body, EventBoss::cManager& fight, std::vector<int32_t>& states,
                     const char* struckGolden) {
    ASSERT_TRUE(awaitBattle(run, fight));
    auto* machine = dynamic_cast<Bs03::cBs03*>(fight.boss.get());
    ASSERT_NE(machine, nullptr);
    machine->getHitParams()->life = kLastBlowLife;
    // Up to the machine's front, then a jump and a slash at the soldier.
    ASSERT_TRUE(run.holdUntil(
        kLeftCode, [&body, machine] { return body.getPosition().x <= machine->getPosition().x + kMachineStrike; },
        kToTheMachineFrames))
        << body.getPosition().x << " against the machine at " << machine->getPosition().x;
    states.push_back(fight.battleState);
    bool struck = false;
    for (int jump = 0; jump < kSlashTries && !struck; ++jump) {
        run.press(kJumpCode);
        run.runTo(run.frames() + kSlashDelay);
        run.press(kAttackCode);
        for (unsigned frame = 0; frame < kPlankJumpFrames && !struck; ++frame) {
            struck = machine->getHitParams()->life <= 0.0f;
            if (struck && struckGolden != nullptr) {
                run.runToPicture(run.frames() + 1);
                EXPECT_TRUE(run.matches(struckGolden));
            } else {
                run.runTo(run.frames() + 1);
            }
        }
    }
    ASSERT_TRUE(struck) << "the soldier was never hit; the player at " << body.getPosition().x << " "
                        << body.getPosition().y;
    // The machine's finish, the mech dog's steam where he fights beside the player, the dead demo.
    ASSERT_TRUE(followToItsEnd(run, fight, states, kMachineEndFrames))
        << "the fight is still at state " << fight.battleState;
}

// Stage 4.

void climbToTheShipWay(ProgramRun& run, cPlWork& body) {
    climbPlanks(run, body, kShipLadderX, kShipStartFloor, kShipLadderPlanks, kStretchFrames);
}

bool walkThroughTheBones(ProgramRun& run, cPlWork& body) { return walkTo(run, body, kBonesEnd, kBonesFrames); }
bool walkToTheWayLantern(ProgramRun& run, cPlWork& body) { return walkTo(run, body, kWayLanternStrike, kStretchFrames); }
bool walkPastTheWayItems(ProgramRun& run, cPlWork& body) { return walkTo(run, body, kPastWayItems, kStretchFrames); }

bool walkToTheShip(ProgramRun& run, cPlWork& body) {
    walkTo(run, body, kNoEnd, kShipWalkFrames);
    return bossLineRuns();
}

CreatureFight fightTheSeaCreature(ProgramRun& run, cPlWork& body, EventBoss::cManager& fight,
                                  const char* bothFormsGolden) {
    CreatureFight out;
    if (!awaitBattle(run, fight)) return out;
    out.states.push_back(fight.battleState);
    bool drawn = false;
    for (unsigned frame = 0; frame < kCreatureFrames && fight.isRunning(); ++frame) {
        cHitWork* creature = fight.boss.get();
        HitParam::cHitParams* life = creature != nullptr ? creature->getHitParams() : nullptr;
        if (life != nullptr && life->damageEnabled != 0 && life->life > kLastBlowLife &&
            fight.battleState == static_cast<int32_t>(cBsWork::kStateBattle)) {
            life->life = kLastBlowLife;
            ++out.forms;
        }
        std::vector<uint32_t> keys;
        const float target = (creature != nullptr ? creature->getPosition().x : body.getPosition().x) + kCreatureOffset;
        if (body.getPosition().x > target) keys.push_back(kLeftCode);
        else if (body.getPosition().x < target - kCreatureSlack) keys.push_back(kRightCode);
        if (frame % kCreatureJumpPeriod < kCreatureJumpPress) keys.push_back(kJumpCode);
        if (frame % kAttackPeriod < kAttackPeriod / 2) keys.push_back(kAttackCode);
        run.holdKeys(keys);
        const bool picture = bothFormsGolden != nullptr && !drawn && out.forms == kCreatureForms;
        if (picture) run.drawAt(run.frames() + 1);
        run.runTo(run.frames() + 1);
        if (picture) {
            drawn = true;
            EXPECT_TRUE(run.matches(bothFormsGolden));
        }
        note(fight, out.states);
    }
    run.holdKeys({});
    return out;
}

// Stage 5.

bool takeTheMeadowLantern(ProgramRun& run, cPlWork& body, const GameData::cGameData& slot) {
    const uint32_t lives = slot.getLives();
    if (!run.holdUntil(kRightCode, [&body] { return body.getPosition().x >= kBeforeMeadowLantern; }, kStretchFrames)) {
        ADD_FAILURE() << "the meadow's lantern was not reached: " << body.getPosition().x;
        return false;
    }
    for (unsigned blow = 0; blow < kMeadowLanternBlows; ++blow) {
        run.press(kAttackCode);
        run.runTo(run.frames() + kMeadowBlowFrames);
    }
    return run.holdUntil(kRightCode, [&slot, lives] { return slot.getLives() == lives + 1; }, kMeadowPickFrames);
}

bool walkOverTheGaps(ProgramRun& run, cPlWork& body, const std::function<bool()>& done, unsigned limit) {
    float lastX = body.getPosition().x;
    unsigned still = 0;
    unsigned jumping = 0;
    for (unsigned frame = 0; frame < limit; ++frame) {
        if (done()) {
            run.holdKeys({});
            return true;
        }
        const float x = body.getPosition().x;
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

DragonFight fightTheDragon(ProgramRun& run, cPlWork& body, EventBoss::cManager& fight, const char* golden) {
    DragonFight out;
    if (!awaitBattle(run, fight)) return out;
    HitParam::cHitParams* dragon = fight.boss != nullptr ? fight.boss->getHitParams() : nullptr;
    if (dragon == nullptr) {
        ADD_FAILURE() << "no dragon in the fight";
        return out;
    }
    dragon->life = kDragonTwoBlows;
    out.life.push_back(kDragonTwoBlows);
    out.states.push_back(fight.battleState);
    for (unsigned frame = 0; frame < kDragonFrames && fight.isRunning(); ++frame) {
        std::vector<uint32_t> keys;
        if (frame % kAttackPeriod < kAttackPeriod / 2) keys.push_back(kAttackCode);
        const QorVec3 p = body.getPosition();
        if (p.y < kInHole) {
            keys.push_back(p.x < kDragonPlace ? kRightCode : kLeftCode);
            if (frame % kHoleJumpPeriod < kHoleJumpPeriod / 2) keys.push_back(kJumpCode);
        }
        run.holdKeys(keys);
        const bool picture = golden != nullptr && frame == kDragonPicture;
        if (picture) run.drawAt(run.frames() + 1);
        run.runTo(run.frames() + 1);
        if (picture) {
            EXPECT_TRUE(run.matches(golden));
        }
        if (dragon->life != out.life.back()) out.life.push_back(dragon->life);
        note(fight, out.states);
    }
    run.holdKeys({});
    return out;
}

// Stage 6.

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
            const bool atTrench =
                p.y == kStageSixTrenchLanding && p.x >= kStageSixTrenchTakeOff && p.x < kStageSixTrenchLeft;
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

BossFight fightItOut(ProgramRun& run, EventBoss::cManager& fight, const BossPictures& pictures, unsigned limit,
                     const bossfight::Aim& aim, const std::function<bool()>& won) {
    BossFight out;
    if (fight.boss == nullptr || fight.boss->getHitParams() == nullptr) {
        ADD_FAILURE() << "no boss in the fight";
        return out;
    }
    out.states.push_back(fight.battleState);
    const HitParam::cHitParams& params = *fight.boss->getHitParams();
    out.fullLife = params.lifeRecord != nullptr ? params.lifeRecord->maxLife : 0.0f;
    out.life.push_back(params.life);
    const unsigned begun = run.frames();
    const char* pending = nullptr;
    bool felled = false;
    const auto watch = [&] {
        if (pending != nullptr) {
            EXPECT_TRUE(run.matches(pending));
            ++out.pictures;
            pending = nullptr;
        }
        note(fight, out.states);
        const cHitWork* boss = fight.boss.get();
        const HitParam::cHitParams* life = boss != nullptr ? boss->getHitParams() : nullptr;
        if (life != nullptr && life->life != out.life.back()) out.life.push_back(life->life);
        const char* picture = nullptr;
        if (pictures.battleGolden != nullptr && run.frames() == begun + pictures.battlePicture) {
            picture = pictures.battleGolden;
        } else if (pictures.felledGolden != nullptr && !felled && life != nullptr && life->life <= 0.0f) {
            picture = pictures.felledGolden;
        }
        if (life != nullptr && life->life <= 0.0f) felled = true;
        if (picture != nullptr) {
            run.drawAt(run.frames() + 1);
            pending = picture;
        }
        return !fight.isRunning();
    };
    for (;;) {
        if (!bossfight::fightUntil(run, fight, watch, limit, aim)) {
            ADD_FAILURE() << "the fight is still at state " << fight.battleState << ", the boss's life at "
                          << out.life.back();
            return out;
        }
        if (fight.concluded || (won && won())) return out;
        // The play ended with the fight: the player was out, and the next character (or the same,
        // with a life less) starts again at the start point; the walk leads back into the fight.
        if (++out.tries > kMostTries) {
            ADD_FAILURE() << "the fight was lost " << out.tries << " times; the boss's life at " << out.life.back();
            return out;
        }
        if (!walkBackIntoTheFight(run, fight)) return out;
        note(fight, out.states);
        if (fight.boss != nullptr) out.life.push_back(fight.boss->getHitParams()->life);
    }
}

BossFight fightThePharaoh(ProgramRun& run, EventBoss::cManager& fight, const BossPictures& pictures) {
    return fightItOut(run, fight, pictures, kPharaohFrames + kFightEndFrames);
}

// Stage 7.

void climbOntoTheTowerWay(ProgramRun& run, cPlWork& body) {
    ASSERT_NO_FATAL_FAILURE(climbPlanks(run, body, kTowerLadderX, kTowerStartFloor, kTowerPlanks, kStretchFrames));
    ASSERT_TRUE(walkHopping(run, body, [&body] { return body.getPosition().x > kOnTheTowerWayX; }, kOntoTheWayFrames))
        << body.getPosition().x << " " << body.getPosition().y;
}

bool walkHopping(ProgramRun& run, const cPlWork& body, const std::function<bool()>& done, unsigned limit) {
    float lastX = body.getPosition().x;
    int still = 0;
    const unsigned end = run.frames() + limit;
    run.holdKeys({kRightCode});
    while (!done()) {
        if (run.frames() >= end) {
            run.holdKeys({});
            return false;
        }
        const float x = body.getPosition().x;
        still = x > lastX ? 0 : still + 1;
        lastX = x;
        if (still >= kHoppingStillFrames) {
            run.hold(kJumpCode, kLongJumpFrames);
            still = 0;
        } else {
            run.runTo(run.frames() + 1);
        }
    }
    run.holdKeys({});
    return true;
}

void strikeTheTowerLanterns(ProgramRun& run, cPlWork& body) {
    for (float strikeX : kTowerLanternStrikeX) {
        ASSERT_TRUE(run.holdUntil(kRightCode, [&body, strikeX] { return body.getPosition().x >= strikeX; },
                                  kToTowerLanternFrames));
        for (int blow = 0; blow < kTowerLanternBlows; ++blow) {
            run.press(kAttackCode);
            run.runTo(run.frames() + kTowerBlowFrames);
        }
    }
    ASSERT_TRUE(walkHopping(run, body, [&body] { return body.getPosition().x >= kPastTowerLanternsX; },
                            kPastTowerLanternsFrames));
}

bool walkOverTheStep(ProgramRun& run, cPlWork& body) {
    return walkHopping(run, body, [&body] { return body.getPosition().x >= kPastStepX; }, kOverTheStepFrames);
}

bool walkToTheBossDoor(ProgramRun& run, cPlWork& body) {
    Event::cManager* events = Event::cManager::getInstance();
    if (events == nullptr) {
        ADD_FAILURE() << "no event manager";
        return false;
    }
    return walkHopping(run, body, [events] { return events->isDoorEventRunning(); }, kToTheDoorFrames);
}

EventBoss::cEvBoss07* enterTheFlyersRoom(ProgramRun& run, cPlWork& body) {
    using EventBoss::cEvBoss07;
    Event::cManager* events = Event::cManager::getInstance();
    if (events == nullptr || !run.runUntil([events] { return !events->isDoorEventRunning(); }, kDoorFrames)) {
        ADD_FAILURE() << "the door's event did not end";
        return nullptr;
    }
    const cTaskCamera* camera = mainGame() != nullptr ? mainGame()->params().camera : nullptr;
    if (camera == nullptr) {
        ADD_FAILURE() << "no camera";
        return nullptr;
    }
    EXPECT_GT(body.getPosition().x, kStageSevenDoorX) << "through the door";
    EXPECT_EQ(camera->params().currentArea, kFlyersRoomArea) << "the room's own camera area";
    if (!run.holdUntil(kRightCode, bossLineRuns, kFlyersBossLineFrames)) {
        ADD_FAILURE() << "no boss line by " << body.getPosition().x;
        return nullptr;
    }
    auto* fight = dynamic_cast<cEvBoss07*>(bossEventInSlot(0));
    if (fight == nullptr) {
        ADD_FAILURE() << "the room's fight is another boss's";
        return nullptr;
    }
    if (!run.runUntil([fight] { return fight->battleState == cEvBoss07::kStateBattle; }, kEntranceFrames)) {
        ADD_FAILURE() << "the battle did not begin; the fight stays at " << fight->battleState;
        return nullptr;
    }
    return fight;
}

namespace {

// The flyer as one who has watched it. Its pose shows the legion's route; once the pose is over
// and the flyer has stood a while, it starts its move and the legion's march, whose shells follow
// the route one after another, and whose legs at the floor's height (a shell's box spans its point
// and 32 above) leave the player no room while the column passes. Once the pose is over the flyer
// comes down where the player stood; down, it takes blows.
class FlyerAim {
public:
    bossfight::Goal operator()(const cPlWork& body, cHitWork& work) {
        ++frame_;
        bossfight::Goal goal = bossfight::aimAtTheBoss(body, work);
        auto* flyer = dynamic_cast<Bs07::cBs07*>(&work);
        if (flyer == nullptr) return goal;
        const uint32_t label = flyer->labelIndex;
        const bool posing = std::find(std::begin(Bs07Label::kRegionPose), std::end(Bs07Label::kRegionPose), label) !=
                            std::end(Bs07Label::kRegionPose);
        const bool marching = legionOut();
        if (posing) {
            legionDue_ = true;
            legionSeen_ = false;
            marchAt_ = 0;
            stoodAt_ = 0;
        }
        if (posed_ && !posing) landingDue_ = true;
        posed_ = posing;
        if (legionDue_ && !posing && stoodAt_ == 0 && label == Bs07Label::kStay) stoodAt_ = frame_;
        if (marching && !legionSeen_) {
            legionSeen_ = true;
            marchAt_ = frame_;
        }
        if (legionSeen_ && !marching) legionDue_ = legionSeen_ = false;
        if (legionDue_) {
            // Before the first shell, its start is reckoned from the flyer's stand.
            const unsigned march = marchAt_ != 0 ? marchAt_ : stoodAt_ != 0 ? stoodAt_ + kStandToMarch : frame_ + kPoseToMarch;
            keepOffTheLegion(static_cast<uint32_t>(flyer->direction), march, goal);
        }
        if (flyer->getPosition().y <= kStageSevenWayFloor && std::fabs(flyer->getPosition().x - flyer->targetX) < kFlyerArrived)
            landingDue_ = false;
        // It comes down over the way from where it hovers to where it aims.
        if (landingDue_) {
            goal.keepOut.push_back({std::min(flyer->targetX, flyer->getPosition().x) - kFlyerLanding,
                                    std::max(flyer->targetX, flyer->getPosition().x) + kFlyerLanding});
        }
        return goal;
    }

private:
    static bool legionOut() {
        QorSSceneContext* contexts = QorSSceneContext::instance();
        QorSceneTaskRoot* root = contexts != nullptr ? contexts->getLayerRoot(Bs07::cEshBs07Shell::kShellLayer) : nullptr;
        if (root == nullptr) return false;
        for (const auto& child : root->childList()) {
            if (dynamic_cast<const Bs07::cEshBs07Region*>(child.get()) != nullptr) return true;
        }
        return false;
    }

    // The legs of the route at the floor's height, each kept out of from the first shell's coming
    // until the last one's going: the shells march at a fixed pace, a fixed time apart.
    void keepOffTheLegion(uint32_t route, unsigned march, bossfight::Goal& goal) const {
        QorVec3 from;
        Bs07::cBs07::getLegionPathPoint(from, route, 0);
        float walked = 0.0f;
        for (uint32_t i = 1; !Bs07::cBs07::isLegionEntryEnd(route, i); ++i) {
            QorVec3 to;
            Bs07::cBs07::getLegionPathPoint(to, route, i);
            const float length = std::fabs(to.x - from.x) + std::fabs(to.y - from.y);
            // Each leg's boxes, from the first shell's coming until the last one's going.
            const float comes = static_cast<float>(march) + (walked - kLegionReach) / kLegionPace - kLegionLead;
            const float goes = static_cast<float>(march) + kLegionColumn + (walked + length + kLegionReach) / kLegionPace;
            if (goes > static_cast<float>(frame_)) {
                goal.keepOut.push_back({std::min(from.x, to.x) - kLegionHalf, std::max(from.x, to.x) + kLegionHalf,
                                        static_cast<unsigned>(std::max(0.0f, comes - static_cast<float>(frame_))),
                                        static_cast<unsigned>(goes - static_cast<float>(frame_)), std::min(from.y, to.y),
                                        std::max(from.y, to.y) + kLegionBox});
            }
            walked += length;
            from = to;
        }
    }

    unsigned frame_ = 0;
    bool legionDue_ = false;
    bool legionSeen_ = false;
    unsigned marchAt_ = 0;
    unsigned stoodAt_ = 0;
    bool posed_ = false;
    bool landingDue_ = false;
};

}  // namespace

BossFight fightTheFlyer(ProgramRun& run, EventBoss::cManager& fight, const BossPictures& pictures) {
    return fightItOut(run, fight, pictures, kFlyerFrames, FlyerAim());
}

// Stage 9.

ItmStd::cBody* strikeTheStartLantern(ProgramRun& run, cPlWork& body, uint32_t kind) {
    if (!run.holdUntil(kRightCode, [&body] { return body.getPosition().x >= kStartLanternStrike; }, kStretchFrames)) {
        ADD_FAILURE() << "the lantern was not reached: " << body.getPosition().x;
        return nullptr;
    }
    EXPECT_EQ(routerun::itemOfKind(kind), nullptr) << "the item before the blow";
    run.press(kAttackCode);
    run.runTo(run.frames() + kDropFrames);
    ItmStd::cBody* drop = routerun::itemOfKind(kind);
    if (drop == nullptr) ADD_FAILURE() << "the lantern dropped nothing of kind " << kind;
    return drop;
}

bool walkToTheSubWeapon(ProgramRun& run, cPlWork& body) {
    return run.holdUntil(kRightCode, [&body] { return body.getPosition().x >= kBeforeSubWeapon; }, kStretchFrames);
}

void switchInForTheSubWeapon(ProgramRun& run, cPlWork& body, uint32_t companion) {
    const auto level = [companion] { return GameData::getCurrentGameData()->params().player.level[companion]; };
    run.press(kSwitchForwardCode);
    run.runTo(run.frames() + kSwitchFrames);
    ASSERT_EQ(getPlayerCharacter(0), companion);
    EXPECT_EQ(level(), kFirstSubWeapon);
    ASSERT_TRUE(run.holdUntil(kRightCode, [&body] { return body.getPosition().x >= kPastSubWeapon; }, kStretchFrames));
    EXPECT_EQ(level(), kSecondSubWeapon) << "the companion's sub-weapon was picked up";
    run.press(kSwitchBackCode);
    run.runTo(run.frames() + kSwitchFrames);
    ASSERT_EQ(getPlayerCharacter(0), kSwordUser);
}

}  // namespace stagewalk
