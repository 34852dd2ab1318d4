#include "tests/game/main/StageWalk.h"
#include "tests/game/main/BossFighter.h"
#include "tests/game/main/Bs04Fighter.h"
#include "tests/game/main/RouteRun.h"

#include "engine/core/QorSSceneContext.h"
#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskCamera.h"
#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/bs01/cBs01EshBreath.h"
#include "game/boss/bs01/cBs01EshFire.h"
#include "game/boss/bs01/cBs01EshLaserCtrl.h"
#include "game/boss/bs01/cBs01EshThunder.h"
#include "game/boss/bs03/cBs03.h"
#include "game/boss/bs04/cBs04.h"
#include "game/boss/bs04/cEshBs04.h"
#include "game/boss/bs05/Bs05MoveTable.h"
#include "game/boss/bs05/cBs05.h"
#include "game/boss/bs05/cEshBs05_Tail.h"
#include "game/boss/bs06/cBs06.h"
#include "game/boss/bs07/Bs07Labels.h"
#include "game/boss/bs07/cBs07.h"
#include "game/boss/bs07/cEshBs07Region.h"
#include "game/enemy/EnemyCatalogue.h"
#include "game/event/EventBossManager.h"
#include "game/event/EventManager.h"
#include "game/event/cEvBoss07.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cWorkLinks.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/work/cEmWork.h"
#include "game/framework/work/cPlWork.h"
#include "game/player/item/ItmStd.h"
#include "game/player/registry/PlayerGameData.h"
#include "tests/game/main/Dodger.h"
#include "tests/game/main/ShellWatch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iterator>
#include <set>
#include <string>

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
// The layer of the bosses' shells, and how far a shell strikes.
constexpr int kBossShellLayer = 14;
constexpr float kShellStrike = 16.0f;
// A move is planned against what strikes once standing still would meet it within this many frames.
constexpr unsigned kDodgeHorizon = 20;
// The walk to a spot comes in steps this close to it, so that it stops where it is meant to; it
// counts as there within the slack.
constexpr float kSpotNear = 12.0f;
constexpr float kSpotSlack = 3.0f;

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
// The wyvern's fight, dodged and struck by the fighter, is pictured where its life first stands at
// half.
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
// The mushroom's fight, dodged and struck by the fighter.
constexpr unsigned kMushroomFrames = 16000;
// Half of the mushroom's life on the casual and normal styles.
constexpr float kMushroomHalfLife = 48.0f;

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
// The soldier on the machine's front is struck with jumping slashes from just beyond the reach of
// the machine's body, never nearer to it; a slash this soon into a jump of these frames, the key
// held for the first of them. Lava drops hang over a spot before they fall, so the player steps
// aside from shells hanging or flying into the room around him and keeps his feet while one flies
// near, while the flames are spat and while the mouth is open before them. A rush drives the
// machine this far on, and the player waits it out a little beyond where it stops; on the way he
// hops over the rocks in the room.
constexpr float kMachineStrike = 26.0f;
constexpr float kMachineNearest = 22.0f;
constexpr float kAdvance = 240.0f;
constexpr float kAheadOfTheRush = 52.0f;
constexpr float kSideStep = 20.0f;
constexpr float kPlaceSlack = 3.0f;
constexpr unsigned kHopStall = 4;
constexpr unsigned kMachineJump = 40;
constexpr unsigned kMachineJumpHeld = 16;
constexpr unsigned kMachineSlashAt = 6;
constexpr float kCannonWatch = 120.0f;
constexpr unsigned kThreatFrames = 12;
constexpr unsigned kJumpFrames = 30;
constexpr Box kStandBox = {14.0f, -6.0f, 30.0f};
constexpr Box kJumpBox = {16.0f, -6.0f, 66.0f};
constexpr unsigned kMachineFrames = 8000;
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
// The sea creature's heads above its position (the first form's, the second form's front one on the
// deck) and how wide they strike; the player keeps beside the head, far enough that it misses him
// and near enough for his sword, within room to step aside. The first form's head is struck with
// jumping slashes (the slash this soon into the jump, when nothing flies or crawls near), the
// second's standing; the larvae that crawl near are struck down.
constexpr float kHeadY = 96.0f;
constexpr float kFrontHeadY = 16.0f;
constexpr float kHeadStrike = 32.0f;
constexpr float kFrontHeadStrike = 40.0f;
constexpr float kHeadGap = 36.0f;
constexpr float kFrontHeadGap = 44.0f;
constexpr float kCreatureRoom = 32.0f;
constexpr float kLarvaStrike = 20.0f;
// The frames from the creature's slam until the larvae it brings have come up onto the deck.
constexpr unsigned kLarvaRiseFrames = 90;
// The larvae rise 40 and 168 either side of the arena's middle; between two of them lies this far
// from the middle.
constexpr float kBetweenLarvae = 104.0f;
constexpr float kDeckSlack = 1.0f;
constexpr float kFoeHeightReach = 24.0f;
constexpr float kJumpClear = 64.0f;
constexpr unsigned kJumpSlashAt = 8;
// The breath's shots: one every few frames from the creature's centre, each down to a line
// above the arena's bottom in a few frames, towards an aim that sweeps on as it swept; the next
// ones are foreseen along those lines, as wide as a shot.
constexpr unsigned kShotPeriod = 4;
constexpr float kShotFlight = 10.0f;
constexpr float kShotLanding = 48.0f;
constexpr unsigned kShotsAhead = 10;
constexpr float kShotStrike = 12.0f;
constexpr int kCreatureForms = 2;
// A shot flying low at the player's body within a few frames is jumped, unless something that
// strikes hangs or falls over him within the jump's reach.
constexpr Box kShotBox = {14.0f, -2.0f, 24.0f};
constexpr unsigned kShotWarning = 8;
constexpr float kOverheadHalf = 20.0f;
constexpr float kOverheadReach = 120.0f;
constexpr unsigned kCreatureFrames = 9000;
// The hard creature is worn down over many tries: on the casual style a lost try gives back a
// quarter of the damage done, and a retry meets the first form again, at a quarter of its life,
// before the second.
constexpr int kCreatureTries = 30;
// The room between the player and the picture's right edge at the battle's start, at the least.
constexpr float kEdgeRoom = 32.0f;

// Stage 5: the meadow's lantern at x 560, struck from just left of it, its extra life falling where
// it hung. The gaps of the broken bridge and of the long ascent, each 32 wide, are jumped a little
// before each one's left edge; a jump is the key held for most of the rise, and a player who has
// not moved on for a few frames stands before a step or a hurdle and jumps it.
constexpr float kBeforeMeadowLantern = 530.0f;
// An extra life is a large life on the casual style; an item taken is marked collected.
constexpr uint32_t kLargeLifeItem = 1;
constexpr uint32_t kCollectedFlag = 1;
constexpr unsigned kMeadowLanternBlows = 12;
constexpr unsigned kMeadowBlowFrames = 10;
constexpr unsigned kMeadowPickFrames = 120;
constexpr float kGaps[] = {1696.0f, 1888.0f, 2080.0f, 2272.0f, 2464.0f, 5344.0f, 5856.0f};
constexpr float kTakeOff = 14.0f;
constexpr unsigned kGapJumpFrames = 20;
constexpr unsigned kStuckFrames = 3;
// The dragon's room: its x, the holes it breaks in the floor as it surfaces (a hole's floor lies a
// riser below the room's). A player this close to a hole's edge jumps it.
constexpr float kDragonX = 9288.0f;
constexpr float kDragonHoles[][2] = {{9056.0f, 9136.0f}, {9216.0f, 9248.0f}, {9328.0f, 9360.0f}, {9440.0f, 9520.0f}};
constexpr float kInHole = kStageFiveCorridorFloor - 8.0f;
constexpr float kHoleTakeOff = 10.0f;
constexpr float kEdgeFooting = 3.0f;
// Where the player waits out each action, as one who has watched them: from the frame its links
// surface, on the left of the boss when it chose the action (mirrored about its x otherwise), a
// spot, and from `later` frames on another. Each action runs the same course every time, and its
// lava balls come out of the holes in arcs that sweep the floor one stretch after another; each
// spot is the stretch that the balls and the links leave alone while the player stands there.
struct DragonSpot {
    int32_t action;
    float first;
    unsigned later;
    float then;
};
constexpr unsigned kNoLaterSpot = ~0u;
constexpr DragonSpot kDragonSpots[] = {
    // The body comes down at the far end and its arcs work from there across the room towards
    // the player's end, where it dives: the middle block first, then the far end once the arcs
    // have left it, the walk there begun early enough for a late start not to meet them and late
    // enough for a high jump over the hole on the way to pass under the body.
    {Bs05::cBs05::kActionBlowDown, 9267.0f, 210, 9415.0f},
    // From the other side: the middle block until the arcs have passed the near end.
    {Bs05::cBs05::kActionBlowDownAcross, 9251.0f, 350, 9139.0f},
    // The room's end, which the arcs and the links leave alone.
    {Bs05::cBs05::kActionBlowUp, 9144.0f, kNoLaterSpot, 9144.0f},
    // The far end, all through: a link lies within the sword's reach there for most of the
    // attack, and the rain of lava falls either side of it. The walk back across the room once
    // the neck has swept it met the rain.
    {Bs05::cBs05::kActionSweep, 9433.0f, kNoLaterSpot, 9433.0f},
    // The middle block, from where the tail's shots, aimed at the player, are stepped aside from.
    {Bs05::cBs05::kActionTailAndBite, 9320.0f, kNoLaterSpot, 9320.0f},
};
// The last attack's side is drawn at random: the middle block's ends lie clear of both of its
// sweeps and of their lava.
constexpr float kDragonLastLeft = 9259.0f;
constexpr float kDragonLastRight = 2.0f * kDragonX - kDragonLastLeft;
constexpr float kDodgeRange = 24.0f;
// The tail shoots three shots along one line, this many frames' flight apart.
constexpr int kTailFollowers = 2;
constexpr float kTailSpacing = 10.0f;
constexpr unsigned kDragonPicture = 120;
constexpr unsigned kDragonFrames = 14000;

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

bool awaitBattle(ProgramRun& run, EventBoss::cManager& fight, const std::function<void()>& eachFrame = {}) {
    const bool begun = run.runUntil(
        [&fight, &eachFrame] {
            if (eachFrame) eachFrame();
            return fight.battleState == static_cast<int32_t>(cBsWork::kStateBattle);
        },
        kEntranceFrames);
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

// Stage 5's dragon.

// The width each link of the dragon strikes with (its attack box), and the width of its picture,
// over which it is struck; 0 for a link with nothing drawn.
float linkStrike(int32_t kind) {
    switch (kind) {
        case Bs05::kPartHead: return 28.0f;
        case Bs05::kPartBodyL: return 24.0f;
        case Bs05::kPartBodyM: return 20.0f;
        case Bs05::kPartBodyS:
        case Bs05::kPartTail: return 16.0f;
        default: return 0.0f;
    }
}

// The head is drawn, and struck, below the point it moves on: a player on a block reaches it
// while it hovers.
constexpr float kHeadDrop = 24.0f;

float linkDrop(int32_t kind) { return kind == Bs05::kPartHead ? kHeadDrop : 0.0f; }

float linkSize(int32_t kind) {
    switch (kind) {
        case Bs05::kPartHead: return 64.0f;
        case Bs05::kPartBodyL: return 36.0f;
        case Bs05::kPartBodyM: return 32.0f;
        case Bs05::kPartBodyS: return 26.0f;
        case Bs05::kPartTail: return 22.0f;
        default: return 0.0f;
    }
}

// Where the player waits out each of the dragon's actions, `since` frames after its links surfaced,
// standing left of the boss when it chose it (the spots mirror about its x otherwise); for the
// last attack the nearer end of the middle block.
float dragonSpot(int32_t action, bool left, float x, unsigned since) {
    if (action == Bs05::cBs05::kActionLastAttack) {
        return std::fabs(x - kDragonLastLeft) < std::fabs(x - kDragonLastRight) ? kDragonLastLeft : kDragonLastRight;
    }
    for (const DragonSpot& s : kDragonSpots) {
        if (s.action != action) continue;
        const float spot = since < s.later ? s.first : s.then;
        return left ? spot : 2.0f * kDragonX - spot;
    }
    return x;
}

// The floor between the holes around x: where the player may step aside, to a step from an edge.
std::pair<float, float> floorAround(float x) {
    float left = -1.0e9f, right = 1.0e9f;
    for (const auto& hole : kDragonHoles) {
        if (hole[1] <= x) left = std::max(left, hole[1] + kEdgeFooting);
        if (hole[0] >= x) right = std::min(right, hole[0] - kEdgeFooting);
    }
    return {left, right};
}

// Whether the walk from x in `dir` is about to step into one of the holes.
bool holeAhead(float x, float dir) {
    for (const auto& hole : kDragonHoles) {
        const float edge = dir > 0.0f ? hole[0] : hole[1];
        if (dir * (edge - x) > 0.0f && dir * (edge - x) < kHoleTakeOff) return true;
    }
    return false;
}

// The side (-1 left, 1 right) of something the sword will reach as the blow comes out; 0 none.
float inReach(const QorVec3& p, const std::vector<Hazard>& targets) {
    for (const Hazard& h : targets) {
        if (h.struck <= 0.0f) continue;
        const float r = h.struck / 2.0f;
        const QorVec3 c = h.after(static_cast<float>(kBlowOut));
        const float dx = c.x - p.x;
        if (c.y + r < p.y + kSwordLow || c.y - r > p.y + kSwordHigh) continue;
        if (std::fabs(dx) + r > kSwordNear && std::fabs(dx) - r < kSwordFar) return dx < 0.0f ? -1.0f : 1.0f;
    }
    return 0.0f;
}

// The side of a foe standing in the sword's reach at the player's height; 0 none.
float foeInReach(const QorVec3& p, const std::vector<Hazard>& foes) {
    for (const Hazard& h : foes) {
        const float r = h.struck / 2.0f;
        const float dx = h.at.x - p.x;
        if (std::fabs(h.at.y - p.y) > kFoeHeightReach) continue;
        if (std::fabs(dx) + r > kSwordNear && std::fabs(dx) - r < kSwordFar) return dx < 0.0f ? -1.0f : 1.0f;
    }
    return 0.0f;
}

// Whether a link of the dragon's tail charges or fires its shots.
bool tailShoots(const Bs05::cBs05& dragon) {
    for (const auto& chain : dragon.chains) {
        if (!chain) continue;
        for (const auto& part : chain->parts) {
            const auto* seq = dynamic_cast<const Bs05::cBs05::cPartsSeq*>(part.get());
            if (part->kind == Bs05::kPartTail && seq != nullptr &&
                (seq->action == Bs05::kActCharge || seq->action == Bs05::kActTailShot))
                return true;
        }
    }
    return false;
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

bool walkBackIntoTheFight(ProgramRun& run, EventBoss::cManager& fight, const std::function<void()>& eachEntranceFrame) {
    const auto playing = [] { return mainGame() != nullptr && mainGame()->inPlay && mainGame()->playerBodies[0]; };
    if (!run.runUntil([&run, &playing] { return playing() || gameOverMenuChoosing(run); }, kBackInFrames)) {
        ADD_FAILURE() << "no play after the lost fight; the top scene is " << run.topScene();
        return false;
    }
    // Lost with no one left to switch to: what the game-over menu is answered is the caller's.
    if (!playing()) return false;
    // The play goes on elsewhere (the boss rush sends a player who is out to its hub): the stage's
    // fight is gone with it.
    const EventBoss::cManager* held = &fight;
    if (bossEventInSlot(0) != held && bossEventInSlot(1) != held) return false;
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
    return awaitBattle(run, fight, eachEntranceFrame);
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

namespace {

// The wyvern's tail arrow and its thunder show where they will strike before they do: the arrow's
// row of beam segments lies still through its warning, each segment striking with a box 16 by 8
// about it once it fires; a bolt's warning stands on the floor, the bolt striking a column 24
// wide and 128 high above it once the warning is over. The fighter cannot foresee what has no box
// yet, so a player keeps out of where they will strike from the moment they warn, and goes for no
// blow while they do: a slash holds him where he stands.
constexpr float kBeamHalfWidth = 8.0f;
constexpr float kBeamHalfHeight = 4.0f;
constexpr float kBoltHalfWidth = 12.0f;
constexpr float kBoltHeight = 128.0f;
// A breath that ends in fire lays it on every floor cell within three cells under where it
// blows, from its own column to the screen's left edge.
constexpr float kFireCell = 16.0f;
constexpr float kFireBelow = 48.0f;
constexpr float kScreenWidth = 432.0f;
// How far right of the fire's last cell the player's feet stay clear of it.
constexpr float kFireRoom = 20.0f;
constexpr float kFireRestSlack = 2.0f;

}  // namespace

bossfight::Goal wyvernAim(const cPlWork& body, cHitWork& wyvern) {
    bossfight::Goal goal = bossfight::aimAtTheBoss(body, wyvern);
    bossfight::eachInLayer<Bs01Esh::cBs01EshLaser>(Bs01Esh::kShellLayer, [&goal](Bs01Esh::cBs01EshLaser& segment) {
        const Bs01Esh::cBs01EshLaserCtrl* arrow = segment.ctrl.get();
        if (arrow == nullptr || arrow->phase != Bs01Esh::cBs01EshLaserCtrl::kPhaseWarning) return;
        const QorVec3 at = segment.getPosition();
        goal.keepOut.push_back(
            {at.x - kBeamHalfWidth, at.x + kBeamHalfWidth, 0, ~0u, at.y - kBeamHalfHeight, at.y + kBeamHalfHeight});
    });
    bossfight::eachInLayer<Bs01Esh::cBs01EshThunder>(Bs01Esh::kShellLayer, [&goal](Bs01Esh::cBs01EshThunder& bolt) {
        if (bolt.getObjSeqLabel(0) != Bs01Label::kThunderStandby.word) return;
        const QorVec3 at = bolt.getPosition();
        goal.keepOut.push_back({at.x - kBoltHalfWidth, at.x + kBoltHalfWidth, 0, ~0u, at.y, at.y + kBoltHeight});
    });
    bossfight::eachInLayer<Bs01Esh::cBs01EshBreath>(Bs01Esh::kShellLayer, [&](Bs01Esh::cBs01EshBreath& breath) {
        const QorVec3 at = breath.getPosition();
        if (!breath.fireOnEnd || body.getPosition().y < at.y - kFireBelow - kFireCell) return;
        goal.keepOut.push_back({at.x - kScreenWidth, at.x + kFireCell});
    });
    if (!goal.keepOut.empty()) {
        goal.targets.clear();
        goal.holdBlows = true;
    }
    // Hemmed in between the fire on the floor and the wyvern, the player waits at the fire's end of
    // the room left to him, so that a bolt called on him has room to be stepped out of.
    bool onFire = false;
    float fireEnd = 0.0f;
    bossfight::eachInLayer<Bs01Esh::cBs01EshFire>(Bs01Esh::kShellLayer, [&](Bs01Esh::cBs01EshFire& fire) {
        const float x = fire.getPosition().x;
        if (x >= wyvern.getPosition().x) return;
        fireEnd = onFire ? std::max(fireEnd, x) : x;
        onFire = true;
    });
    if (onFire) {
        goal.restX = fireEnd + kFireRoom;
        goal.restSlack = kFireRestSlack;
    }
    return goal;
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
    BossPictures pictures;
    pictures.lifeGolden = halfwayGolden;
    pictures.lifeAtMost = kWyvernHalfLife;
    const BossFight fought = fightItOut(run, fight, pictures, kWyvernFrames + kFightEndFrames, wyvernAim);
    out.states = fought.states;
    out.halfway = fought.pictures > 0;
    out.tries = fought.tries;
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

MushroomFight fightTheMushroom(ProgramRun& run, EventBoss::cManager& fight, const char* halfwayGolden) {
    MushroomFight out;
    if (!awaitBattle(run, fight)) return out;
    // The frame after the blow that brings its life to half, the mushroom at the height it fights at.
    BossPictures pictures;
    pictures.lifeGolden = halfwayGolden;
    pictures.lifeAtMost = kMushroomHalfLife;
    const BossFight fought = fightItOut(run, fight, pictures, kMushroomFrames + kFightEndFrames);
    out.states = fought.states;
    out.halfway = std::any_of(fought.life.begin(), fought.life.end(), [](float life) { return life <= kMushroomHalfLife; });
    out.felled = !fought.life.empty() && fought.life.back() <= 0.0f;
    out.tries = fought.tries;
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

namespace {

// One try at the machine from its battle: until its life is gone (true) or the fight has ended
// with the player out (false).
bool tryTheMachine(ProgramRun& run, cPlWork& body, EventBoss::cManager& fight, Bs03::cBs03& machine,
                   std::vector<int32_t>& states, const char* struckGolden) {
    ShellWatch shells(true);
    unsigned jump = 0, stalled = 0;
    float home = machine.getPosition().x;
    float lastX = body.getPosition().x;
    bool exhausted = false, struck = false;
    // Its finish (its last attack, the mech dog's steam where he fights beside the player, the dead
    // demo) is dodged as the battle was: a hit then may still put the player out.
    for (unsigned frame = 0; frame < kMachineFrames + kMachineEndFrames && fight.isRunning(); ++frame) {
        if (!struck && frame >= kMachineFrames) break;
        shells.update(kBossShellLayer);
        const QorVec3 p = body.getPosition();
        const float mx = machine.getPosition().x;
        const bool grounded = body.isOnGround();
        const bool still = p.x == lastX;
        stalled = still ? stalled + 1 : 0;
        lastX = p.x;
        // A rush is coming (the flames have named it next, the machine backs up) or running.
        const bool rush = machine.hasFlag(Bs03::cBs03::kRushNext) || machine.hasFlag(Bs03::cBs03::kPushOutActive) ||
                          mx < home - 1.0f;
        if (!rush && mx > home + 1.0f) home = mx;
        const bool flames = machine.hasFlag(Bs03::cBs03::kFlameActive);
        const bool mouth = machine.hasFlag(Bs03::cBs03::kMouthOpen);
        // Once the flames have been spat, the mouth stays open while the machine rests.
        if (flames) exhausted = true;
        if (!mouth) exhausted = false;
        float place = rush ? home + kAdvance + kAheadOfTheRush : mx + kMachineStrike;
        float away = 0.0f;
        if (shells.threatens(p, kStandBox, kThreatFrames, &away) && !rush) place = away > 0.0f ? p.x - kSideStep : p.x + kSideStep;
        place = std::max(place, mx + kMachineNearest);
        std::vector<uint32_t> keys;
        if (jump == 0) {
            if (p.x > place + kPlaceSlack) keys.push_back(kLeftCode);
            else if (p.x < place - kPlaceSlack) keys.push_back(kRightCode);
        }
        const bool walking = !keys.empty();
        const bool safeJump = !flames && !(mouth && !exhausted) && !shells.near(p, kCannonWatch) &&
                              !shells.threatens(p, kJumpBox, kJumpFrames, nullptr);
        // Over a rock on the way right (never into the flames), or a slash at the soldier.
        const bool right = std::find(keys.begin(), keys.end(), kRightCode) != keys.end();
        if (jump == 0 && grounded && right && !flames && stalled >= kHopStall) jump = kMachineJump;
        else if (jump == 0 && grounded && still && !walking && !rush && safeJump) jump = kMachineJump;
        if (jump > 0) {
            --jump;
            if (jump > kMachineJump - kMachineJumpHeld) keys.push_back(kJumpCode);
            if (!walking && (jump == kMachineJump - kMachineSlashAt || jump == kMachineJump - kMachineSlashAt - 1))
                keys.push_back(kAttackCode);
        }
        run.holdKeys(keys);
        const bool emptied = !struck && machine.getHitParams()->life <= 0.0f;
        struck = struck || emptied;
        if (emptied && struckGolden != nullptr) {
            run.runToPicture(run.frames() + 1);
            EXPECT_TRUE(run.matches(struckGolden));
        } else {
            run.runTo(run.frames() + 1);
        }
        note(fight, states);
    }
    run.holdKeys({});
    if (!struck && fight.isRunning()) {
        ADD_FAILURE() << "the machine's life stands at " << machine.getHitParams()->life << "; the player at "
                      << body.getPosition().x << " " << body.getPosition().y;
    }
    return struck && fight.concluded;
}

}  // namespace

void PlayersInView::operator()() {
    SceneMainGame::cSceneMainGame* game = mainGame();
    for (uint32_t player = 0; game != nullptr && game->inPlay && player < 2; ++player) {
        const cPlWork* body = game->playerBodies[player].get();
        if (body == nullptr || !cWorkLinks::players().isPlayerActive(player)) continue;
        const ::testing::AssertionResult shown = pictureShowsFigure(body->getPosition());
        if (shown) continue;
        if (outFrames++ == 0) first = shown.message();
    }
}

int fightTheMachine(ProgramRun& run, cPlWork& body, EventBoss::cManager& fight, std::vector<int32_t>& states,
                    const char* struckGolden) {
    // Every frame of the machine's entrance, at every try, shows the whole of each player: the
    // camera's whip back to where the machine breaks out and the knock that lays him down happen
    // in the picture.
    PlayersInView inView;
    const bool begun = awaitBattle(run, fight, std::ref(inView));
    EXPECT_EQ(inView.outFrames, 0u) << "the first entrance: " << inView.first;
    if (!begun) return -1;
    states.push_back(fight.battleState);
    cPlWork* player = &body;
    for (int tries = 0; tries <= kMostTries; ++tries) {
        QorTSharedPointer<cHitWork> held(fight.boss.get());
        auto* machine = dynamic_cast<Bs03::cBs03*>(held.get());
        if (machine == nullptr) {
            ADD_FAILURE() << "no machine in the fight";
            return -1;
        }
        if (tryTheMachine(run, *player, fight, *machine, states, struckGolden)) return tries;
        if (fight.isRunning()) {
            ADD_FAILURE() << "the fight is still at state " << fight.battleState;
            return -1;
        }
        // Lost: the next character (or the same, a life less) walks back in from the start point,
        // and the battle's states are noted afresh.
        PlayersInView retried;
        const bool back = walkBackIntoTheFight(run, fight, std::ref(retried));
        EXPECT_EQ(retried.outFrames, 0u) << "the entrance after a lost fight: " << retried.first;
        if (!back) return -1;
        player = mainGame()->playerBodies[0].get();
        states.assign(1, fight.battleState);
    }
    ADD_FAILURE() << "the machine won " << kMostTries << " fights";
    return -1;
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

namespace {

// The creature's breath as the player sees it land: the newest shot's aim and how far the aim
// moved from the shot before; none while no shot flies.
struct Breath {
    bool on = false;
    float aimX = 0.0f;
    float perShot = 0.0f;
    unsigned sinceShot = 0;
    std::set<const void*> shots;

    void update() {
        QorSSceneContext* contexts = QorSSceneContext::instance();
        QorSceneTaskRoot* root = contexts != nullptr ? contexts->getLayerRoot(kBossShellLayer) : nullptr;
        std::set<const void*> now;
        ++sinceShot;
        if (root != nullptr) {
            for (const auto& child : root->childList()) {
                const auto* shot = dynamic_cast<const cEshBs04*>(child.get());
                if (shot == nullptr || shot->isFinished() || shot->kind() != cEshBs04::kWaterShot) continue;
                now.insert(shot);
                if (shots.count(shot) != 0) continue;
                perShot = on ? shot->targetX - aimX : 0.0f;
                aimX = shot->targetX;
                sinceShot = 0;
                on = true;
            }
        }
        if (now.empty()) on = false;
        shots = std::move(now);
    }

    // The shots still to come, each along its line from `centre` down to `landing`.
    void addComing(std::vector<Hazard>& out, const QorVec3& centre, float landing) const {
        if (!on) return;
        for (unsigned k = 1; k <= kShotsAhead; ++k) {
            const float aim = aimX + perShot * static_cast<float>(k);
            const QorVec3 step((aim - centre.x) / kShotFlight, (landing - centre.y) / kShotFlight, 0.0f);
            const float launch = static_cast<float>(kShotPeriod * k) - static_cast<float>(sinceShot);
            Hazard shot{centre - step * launch, step, kShotStrike, 0.0f};
            shot.tall = kShotStrike;
            out.push_back(shot);
        }
    }
};

// Whether something that strikes hangs or falls over the player, into the height of his jump.
bool overhead(const QorVec3& p, const std::vector<Hazard>& hazards) {
    for (const Hazard& h : hazards) {
        const QorVec3 d = h.at - p;
        if (std::fabs(d.x) < kOverheadHalf && d.y > kShotBox.top && d.y < kOverheadReach) return true;
    }
    return false;
}

// Looked at every frame of the fight: the view holds on the arena the creature took as it rose
// (the camera on the arena's centre), and while the battle runs the creature's centre stays in
// the picture. The frames that broke either, and the first of them told.
struct ArenaInView {
    unsigned viewOff = 0;
    unsigned creatureOut = 0;
    std::string first;
    void look(Bs04::cBs04& creature, EventBoss::cManager& fight) {
        // A fight the party lost to the last character leaves the view to the game-over scene.
        const cTaskCamera* camera = sceneCamera();
        if (camera == nullptr || !fight.isRunning() || mainGame() == nullptr || !mainGame()->inPlay) return;
        const float at = camera->getPosition().x;
        if (at != creature.arenaRect[0] && viewOff++ == 0)
            first = "the camera at " + std::to_string(at) + ", the arena's centre " + std::to_string(creature.arenaRect[0]);
        if (fight.battleState != static_cast<int32_t>(cBsWork::kStateBattle)) return;
        QorVec3 centre;
        creature.getCenter(centre);
        if (std::fabs(centre.x - at) > kPictureHalfWidth && creatureOut++ == 0 && first.empty())
            first = "the creature at " + std::to_string(centre.x) + ", the camera at " + std::to_string(at);
    }
};

// One try at the creature from its battle until the fight has ended (won or lost) or the frames
// are over; whether it was won.
bool tryTheCreature(ProgramRun& run, cPlWork& body, EventBoss::cManager& fight, const char* bothFormsGolden,
                    CreatureFight& out, bool& drawn, ArenaInView& arena) {
    QorTSharedPointer<cHitWork> held(fight.boss.get());
    auto* creature = dynamic_cast<Bs04::cBs04*>(held.get());
    if (creature == nullptr) {
        ADD_FAILURE() << "no sea creature in the fight";
        return false;
    }
    int met = 0;
    ShellWatch shells;
    ShellWatch larvae;
    unsigned jump = 0, blowCooldown = 0;
    int dodge = -1;
    float lastX = body.getPosition().x;
    uint32_t lastPose = 0;
    float slamAway = 0.0f;
    unsigned larvaeRising = 0;
    float betweenLarvae = 0.0f;
    float facing = -1.0f;
    Breath breath;
    for (unsigned frame = 0; frame < kCreatureFrames && fight.isRunning(); ++frame) {
        HitParam::cHitParams* life = creature->getHitParams();
        const int form = creature->secondForm != 0 ? kCreatureForms : 1;
        if (life != nullptr && life->damageEnabled != 0 && met < form &&
            fight.battleState == static_cast<int32_t>(cBsWork::kStateBattle)) {
            met = form;
            out.forms = std::max(out.forms, form);
        }
        // The second form at its full life is fought by the general fighter with the creature's
        // aim, which foresees its head's swings, its wave and the filth among them.
        if (met == kCreatureForms) break;
        shells.update(kBossShellLayer);
        larvae.update(kEnemySceneLayer);
        const QorVec3 p = body.getPosition();
        const bool front = creature->secondForm != 0;
        const QorVec3 head = creature->getPosition() + QorVec3(0.0f, front ? kFrontHeadY : kHeadY, 0.0f);
        std::vector<Hazard> hazards;
        shells.addBoxHazards(hazards, kShellStrike);
        larvae.addBoxHazards(hazards, kLarvaStrike);
        std::vector<Hazard> larvaeNow;
        larvae.addHazards(larvaeNow, kLarvaStrike, kLarvaStrike);
        hazards.push_back({head, QorVec3(), front ? kFrontHeadStrike : kHeadStrike, 0.0f});
        breath.update();
        QorVec3 mouth;
        creature->getCenter(mouth);
        breath.addComing(hazards, mouth, creature->arenaRect[1] - creature->arenaRect[3] / 2.0f + kShotLanding);
        const float side = p.x < head.x ? -1.0f : 1.0f;
        const float toHead = -side;
        const float spot = head.x + side * (front ? kFrontHeadGap : kHeadGap);
        // The creature rears up before it slams into the water, and the slam sends its wave along
        // the deck a few frames later: no jump is begun while it rears, and one goes up as it
        // slams, to be over the crest when it passes.
        const uint32_t pose = creature->getObjSeqLabel(Bs04Label::kPartBody);
        const bool rears = pose == Bs04Label::kTsunami1[0] || pose == Bs04Label::kTsunami2[0].body ||
                           pose == Bs04Label::kDead1TsunamiStart;
        const bool slams = pose != lastPose && (pose == Bs04Label::kTsunami1[1] || pose == Bs04Label::kTsunami2[1].body ||
                                                pose == Bs04Label::kDead1TsunamiEnd);
        lastPose = pose;
        if (slams && body.isOnGround()) {
            jump = kJumpFramesTotal;
            blowCooldown = kJumpFramesTotal;
            dodge = -1;
            // Away from the creature, off the spots where its larvae come up as the wave passes,
            // and back only once they have come up and can be struck.
            slamAway = p.x < creature->getPosition().x ? -1.0f : 1.0f;
            larvaeRising = kLarvaRiseFrames;
            // The first form's larvae come up at four spots about the arena's middle: the player
            // lands between the two on his side, out of reach of both as they rise.
            if (!front) {
                const float middle = creature->arenaRect[0];
                betweenLarvae = middle + (p.x < middle ? -kBetweenLarvae : kBetweenLarvae);
                slamAway = betweenLarvae < p.x ? -1.0f : 1.0f;
            } else {
                betweenLarvae = 0.0f;
            }
        }
        if (larvaeRising > 0) --larvaeRising;
        // A larva still coming up through the deck keeps the player where he waits for them.
        for (const Hazard& larva : larvaeNow) {
            if (betweenLarvae != 0.0f && larva.at.y < kStageFourWayTop - kDeckSlack) larvaeRising = std::max(larvaeRising, 1u);
        }
        // While the larvae rise, the player steps aside about the place between their spots.
        const float centre = larvaeRising > 0 && betweenLarvae != 0.0f ? betweenLarvae : spot;
        const Dodger around(centre - kCreatureRoom, centre + kCreatureRoom, false, !rears);
        if (jump == 0 && body.isOnGround()) {
            dodge = around.contact(p, Dodger::kStay, hazards) <= kDodgeHorizon ? around.bestMove(p, hazards).first : -1;
        }
        std::vector<uint32_t> keys;
        const float dx = spot - p.x;
        const bool there = std::fabs(dx) <= kSpotSlack && p.x == lastX;
        const float foe = foeInReach(p, larvaeNow);
        if (jump == 0 && body.isOnGround() && !rears && shells.threatens(p, kShotBox, kShotWarning, nullptr) &&
            !overhead(p, hazards)) {
            // A shot flying low at the player is jumped.
            jump = kJumpFramesTotal;
            blowCooldown = kJumpFramesTotal;
        } else if (dodge > 0) {
            const float dir = Dodger::direction(dodge);
            if (dir != 0.0f) {
                keys.push_back(dir < 0.0f ? kLeftCode : kRightCode);
                facing = dir;
            }
            if (Dodger::jumps(dodge) && jump == 0 && body.isOnGround()) jump = kJumpFramesTotal;
        } else if (jump == 0 && body.isOnGround() && blowCooldown == 0 && foe != 0.0f) {
            // A larva that has crawled into the sword's reach is struck down first, also one that
            // lies on the way to the spot.
            if (foe != facing) {
                keys.push_back(foe < 0.0f ? kLeftCode : kRightCode);
                facing = foe;
            } else {
                keys.push_back(kAttackCode);
                blowCooldown = kBlowEnd;
            }
        } else if (jump == 0 && foe != 0.0f && foe == facing) {
            // The next blow at the larva in reach is waited for where the player stands.
        } else if (jump == 0 && larvaeRising > 0 && betweenLarvae != 0.0f && std::fabs(betweenLarvae - p.x) > kSpotSlack) {
            keys.push_back(betweenLarvae < p.x ? kLeftCode : kRightCode);
            facing = betweenLarvae < p.x ? -1.0f : 1.0f;
        } else if (std::fabs(dx) > kSpotSlack && jump == 0 && larvaeRising == 0 &&
                   (std::fabs(dx) > kSpotNear || frame % 2 == 0)) {
            keys.push_back(dx < 0.0f ? kLeftCode : kRightCode);
            facing = dx < 0.0f ? -1.0f : 1.0f;
        } else if (there && jump == 0 && body.isOnGround() && facing != toHead) {
            // A tap turns the player towards the head.
            keys.push_back(toHead < 0.0f ? kLeftCode : kRightCode);
            facing = toHead;
        } else if (there && jump == 0 && body.isOnGround() && blowCooldown == 0 && front) {
            // The front head lies on the deck: a slash standing.
            keys.push_back(kAttackCode);
            blowCooldown = kBlowEnd;
        } else if (there && jump == 0 && body.isOnGround() && blowCooldown == 0 && !rears &&
                   around.contact(p, Dodger::kJump, hazards) > kPlanFrames && !shells.near(p, kJumpClear) &&
                   !larvae.near(p, kJumpClear, false)) {
            // A jumping slash at the head, with nothing about that the jump could not step aside from.
            jump = kJumpFramesTotal;
            blowCooldown = kJumpFramesTotal;
        }
        if (jump > 0) {
            const unsigned t = kJumpFramesTotal - jump;
            if (t < kJumpHeldFrames) keys.push_back(kJumpCode);
            if (t == kJumpSlashAt && slamAway == 0.0f) keys.push_back(kAttackCode);
            if (slamAway != 0.0f && (betweenLarvae == 0.0f || std::fabs(betweenLarvae - p.x) > kSpotSlack)) {
                keys.push_back(slamAway < 0.0f ? kLeftCode : kRightCode);
                facing = slamAway;
            }
            if (--jump == 0) slamAway = 0.0f;
        }
        if (blowCooldown > 0) --blowCooldown;
        lastX = p.x;
        run.holdKeys(keys);
        const bool picture = bothFormsGolden != nullptr && !drawn && met == kCreatureForms;
        if (picture) run.drawAt(run.frames() + 1);
        run.runTo(run.frames() + 1);
        if (picture) {
            drawn = true;
            EXPECT_TRUE(run.matches(bothFormsGolden));
        }
        note(fight, out.states);
        arena.look(*creature, fight);
    }
    if (met == kCreatureForms && fight.isRunning()) {
        bool pictured = false;
        const auto done = [&] {
            if (bothFormsGolden != nullptr && !drawn) {
                if (!pictured) {
                    run.drawAt(run.frames() + 1);
                    pictured = true;
                } else {
                    drawn = true;
                    EXPECT_TRUE(run.matches(bothFormsGolden));
                }
            }
            note(fight, out.states);
            arena.look(*creature, fight);
            return !fight.isRunning();
        };
        bs04fight::CreatureAim aim;
        bossfight::fightUntil(run, fight, done, kCreatureFrames, std::ref(aim));
    }
    run.holdKeys({});
    HitParam::cHitParams* life = creature->getHitParams();
    return creature->secondForm != 0 && life != nullptr && life->life <= 0.0f;
}

}  // namespace

CreatureFight fightTheSeaCreature(ProgramRun& run, cPlWork& body, EventBoss::cManager& fight,
                                  const char* bothFormsGolden) {
    CreatureFight out;
    if (!awaitBattle(run, fight)) return out;
    out.states.push_back(fight.battleState);
    bool drawn = false;
    cPlWork* player = &body;
    ArenaInView arena;
    const auto heldTheArena = [&arena] {
        EXPECT_EQ(arena.viewOff, 0u) << "frames the view left the arena; first " << arena.first;
        EXPECT_EQ(arena.creatureOut, 0u) << "frames the creature left the picture; first " << arena.first;
    };
    for (int tries = 0; tries < kCreatureTries; ++tries) {
        if (const HitParam::cHitParams* params = fight.boss.get() != nullptr ? fight.boss->getHitParams() : nullptr) {
            if (out.life.empty() && params->lifeRecord != nullptr) out.fullLife = params->lifeRecord->maxLife;
            out.life.push_back(params->life);
        }
        // The entrance's walk ends well inside the picture: the player is not parked against its
        // right edge.
        EXPECT_TRUE(pictureShowsFigure(player->getPosition(), kStandingReach, kEdgeRoom)) << "try " << tries;
        if (tryTheCreature(run, *player, fight, bothFormsGolden, out, drawn, arena)) {
            heldTheArena();
            return out;
        }
        if (fight.isRunning()) {
            ADD_FAILURE() << "the fight is still at state " << fight.battleState;
            return out;
        }
        // Lost: the next character (or the same, a life less) walks back in from the start point,
        // and the battle's states are noted afresh.
        ++out.tries;
        if (!walkBackIntoTheFight(run, fight)) {
            heldTheArena();
            return out;
        }
        player = mainGame()->playerBodies[0].get();
        out.states.assign(1, fight.battleState);
    }
    heldTheArena();
    ADD_FAILURE() << "the creature won " << kCreatureTries << " fights";
    return out;
}

// Stage 5.

bool takeTheMeadowLantern(ProgramRun& run, cPlWork& body) {
    if (!run.holdUntil(kRightCode, [&body] { return body.getPosition().x >= kBeforeMeadowLantern; }, kStretchFrames)) {
        ADD_FAILURE() << "the meadow's lantern was not reached: " << body.getPosition().x;
        return false;
    }
    ItmStd::cBody::SPtr life;
    for (unsigned blow = 0; blow < kMeadowLanternBlows && !life; ++blow) {
        run.press(kAttackCode);
        run.runTo(run.frames() + kMeadowBlowFrames);
        life = ItmStd::cBody::SPtr(routerun::itemOfKind(kLargeLifeItem));
    }
    if (!life) {
        ADD_FAILURE() << "the lantern dropped no large life";
        return false;
    }
    return run.holdUntil(kRightCode, [&life] { return (life->workFlags & kCollectedFlag) != 0; }, kMeadowPickFrames);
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

namespace {

// One try at the dragon from its battle, until the fight has ended (won or lost) or the frames are
// over.
void tryTheDragon(ProgramRun& run, cPlWork& body, EventBoss::cManager& fight, Bs05::cBs05* dragon,
                  const char* golden, DragonFight& out) {
    ShellWatch shells;
    bool surfaced = false, actionLeft = true;
    unsigned actionFrames = 0, jump = 0, blowCooldown = 0;
    float spot = body.getPosition().x, facing = 1.0f, lastX = body.getPosition().x;
    int dodge = -1;
    for (unsigned frame = 0; frame < kDragonFrames && fight.isRunning(); ++frame) {
        // The links where they are, each striking with its attack box, and where each is struck.
        std::vector<Hazard> links, struck;
        for (const auto& chain : dragon->chains) {
            if (!chain) continue;
            for (const auto& part : chain->parts) {
                if (linkSize(part->kind) <= 0.0f) continue;
                const QorVec3 at = chain->toWorld(part->getPosition());
                links.push_back({at, QorVec3(), linkStrike(part->kind), 0.0f});
                struck.push_back({at - QorVec3(0.0f, linkDrop(part->kind), 0.0f), QorVec3(), 0.0f, linkSize(part->kind)});
            }
        }
        shells.update(kBossShellLayer);
        const QorVec3 p = body.getPosition();
        // Each surfacing: the spot its action leaves alone, on the player's side of the room or
        // across it.
        if (!links.empty() && !surfaced) {
            actionLeft = p.x < kDragonX;
            actionFrames = 0;
        }
        if (!links.empty()) spot = dragonSpot(dragon->lastAction, actionLeft, p.x, actionFrames++);
        surfaced = !links.empty();
        std::vector<uint32_t> keys;
        const bool inHole = p.y < kInHole;
        // A ball, a shot or a link about to meet the player: the move around the spot that meets it
        // last. The tail's three shots fly along one line: those still to come follow the first.
        std::vector<Hazard> hazards = links;
        shells.addHazards(hazards, kShellStrike);
        const std::size_t shellCount = hazards.size();
        for (std::size_t i = links.size(); i < shellCount; ++i) {
            const Hazard h = hazards[i];
            if (h.v.x == 0.0f && h.v.y == 0.0f) continue;
            for (int k = 1; k <= kTailFollowers; ++k)
                hazards.push_back({h.at - h.v * (kTailSpacing * static_cast<float>(k)), h.v, h.strike, 0.0f, h.a});
        }
        // Lava balls and tail shots break under a blow.
        std::vector<Hazard> targets = struck;
        shells.addHazards(targets, 0.0f, kShellStrike);
        const auto [blockLeft, blockRight] = floorAround(spot);
        // Beside the blows down, lava balls fall in a steady arc just past the spot: no step aside.
        const float range = dragon->lastAction == Bs05::cBs05::kActionBlowDown ? 0.0f : kDodgeRange;
        // While the tail charges its shots the player keeps his feet: a jump then would come down
        // into them.
        const Dodger around(std::max(spot - range, blockLeft), std::min(spot + range, blockRight), false,
                            !tailShoots(*dragon));
        if (inHole) dodge = -1;
        const float dx = spot - p.x;
        // On the way between spots the walk goes on: the spots' times leave it clear, and a dodge
        // on the way would stop it where the lava comes next.
        if (jump == 0 && body.isOnGround() && !inHole) {
            dodge = std::fabs(dx) <= kDodgeRange && around.contact(p, Dodger::kStay, hazards) <= kDodgeHorizon
                        ? around.bestMove(p, hazards).first
                        : -1;
        }
        bool there = std::fabs(dx) <= kSpotSlack;
        if (dodge > 0) {
            const float dir = Dodger::direction(dodge);
            if ((dir < 0.0f && p.x > around.left()) || (dir > 0.0f && p.x < around.right())) {
                keys.push_back(dir < 0.0f ? kLeftCode : kRightCode);
                facing = dir;
            }
            if (Dodger::jumps(dodge) && jump == 0 && body.isOnGround()) jump = kJumpFramesTotal;
            there = false;
        } else if (!there && (std::fabs(dx) > kSpotNear || frame % 2 == 0 || !body.isOnGround())) {
            keys.push_back(dx < 0.0f ? kLeftCode : kRightCode);
            facing = dx < 0.0f ? -1.0f : 1.0f;
        }
        // Over a hole on the way, or out of one.
        if (jump == 0 && body.isOnGround() && !there && (inHole || holeAhead(p.x, dx < 0.0f ? -1.0f : 1.0f)))
            jump = kJumpFramesTotal;
        if (jump > 0) {
            if (jump > kJumpFramesTotal - kJumpHeldFrames) keys.push_back(kJumpCode);
            --jump;
        }
        // Blows at what comes into the sword's reach; a turn towards it when it comes from behind.
        if (blowCooldown > 0) --blowCooldown;
        if (there && jump == 0 && blowCooldown == 0 && p.x == lastX) {
            const float side = inReach(p, targets);
            if (side == facing) {
                keys.push_back(kAttackCode);
                blowCooldown = kBlowEnd;
            } else if (side != 0.0f) {
                keys.push_back(side < 0.0f ? kLeftCode : kRightCode);
                facing = side;
            }
        }
        lastX = p.x;
        run.holdKeys(keys);
        const bool picture = golden != nullptr && frame == kDragonPicture;
        if (picture) run.drawAt(run.frames() + 1);
        run.runTo(run.frames() + 1);
        if (picture) {
            EXPECT_TRUE(run.matches(golden));
        }
        if (dragon->getHitParams()->life != out.life.back()) out.life.push_back(dragon->getHitParams()->life);
        note(fight, out.states);
    }
    run.holdKeys({});
}

}  // namespace

DragonFight fightTheDragon(ProgramRun& run, cPlWork& body, EventBoss::cManager& fight, const char* golden) {
    DragonFight out;
    if (!awaitBattle(run, fight)) return out;
    const HitParam::cHitParams* params = fight.boss != nullptr ? fight.boss->getHitParams() : nullptr;
    out.fullLife = params != nullptr && params->lifeRecord != nullptr ? params->lifeRecord->maxLife : 0.0f;
    cPlWork* player = &body;
    for (int tries = 0; tries <= kMostTries; ++tries) {
        QorTSharedPointer<cHitWork> held(fight.boss.get());
        auto* dragon = dynamic_cast<Bs05::cBs05*>(held.get());
        if (dragon == nullptr) {
            ADD_FAILURE() << "no dragon in the fight";
            return out;
        }
        out.life.push_back(dragon->getHitParams()->life);
        out.states.assign(1, fight.battleState);
        tryTheDragon(run, *player, fight, dragon, tries == 0 ? golden : nullptr, out);
        if (fight.concluded || fight.isRunning()) return out;
        // Lost: the next character (or the same, a life less) walks back in from the start point.
        ++out.tries;
        if (!walkBackIntoTheFight(run, fight)) return out;
        player = mainGame()->playerBodies[0].get();
    }
    ADD_FAILURE() << "the dragon won " << kMostTries << " fights";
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
    bool felled = false, lifeSeen = false;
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
        } else if (pictures.lifeGolden != nullptr && !lifeSeen && life != nullptr && life->life <= pictures.lifeAtMost) {
            picture = pictures.lifeGolden;
            lifeSeen = true;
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
    switchInTheSwordUser(run);
}

void switchInTheSwordUser(ProgramRun& run) {
    const GameData::cGameData* slot = GameData::getCurrentGameData();
    for (uint32_t character = 0; character < GameData::kCharacterCount && getPlayerCharacter(0) != kSwordUser; ++character) {
        if (slot == nullptr || slot->getCharacterLife(kSwordUser) <= 0.0f) break;
        run.press(kSwitchBackCode);
        run.runTo(run.frames() + kSwitchFrames);
    }
    ASSERT_EQ(getPlayerCharacter(0), kSwordUser);
}

}  // namespace stagewalk
