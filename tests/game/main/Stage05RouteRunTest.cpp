// Stage 5 as a player continuing a saved game plays it, on the keyboard alone: the slot at stage 5
// continued through the title's menus, the stage from its own start over the meadow (where a
// lantern drops an extra life), up the staircase, across the broken bridge, over the hurdles of
// the lower hall, along the ledge where the sword user's second sub-weapon lies, up the long
// ascent and through the corridor into the lava dragon's room; the dragon felled by the player's
// own slashes as its body crosses the floor, the stage's clear and the road map to stage 6. Once
// the battle has begun the run lowers the dragon's life to two blows, as the boss run does;
// nothing else is moved, set or ended from the test. The window is the smallest, so that each
// drawn frame is cheap.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"

#include "game/app/GameData.h"
#include "game/app/cSceneMainGame.h"
#include "game/event/EventBossManager.h"
#include "game/framework/cBsWork.h"
#include "game/framework/cPlWork.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace stage05routerun {

using routerun::kStageCleared;

constexpr float kStartX = 96.0f;
constexpr float kStartFloor = 64.0f;
// The lantern on the meadow stands at x 560: the player strikes it from just left of it, and its
// extra life falls where it hung.
constexpr float kBeforeLantern = 530.0f;
constexpr unsigned kLanternBlows = 12;
constexpr unsigned kBlowFrames = 10;
// The sub-weapon lies on the ledge at x 4320; the one it gives is the sword user's second.
constexpr float kPastSubWeapon = 4400.0f;
constexpr uint32_t kSwordUser = 0;
constexpr uint32_t kSecondSubWeapon = 2;
// The gaps of the broken bridge and of the long ascent, each 32 wide: the player jumps a little
// before each one's left edge.
constexpr float kGaps[] = {1696.0f, 1888.0f, 2080.0f, 2272.0f, 2464.0f, 5344.0f, 5856.0f};
constexpr float kTakeOff = 14.0f;
// A jump is the key held for most of the rise; a player who has not moved on for a few frames
// stands before a step or a hurdle and jumps it.
constexpr unsigned kJumpFrames = 20;
constexpr unsigned kStuckFrames = 3;
// The corridor's floor, which runs on into the dragon's room; its boss line lies at x 9104.
constexpr float kCorridorFloor = 288.0f;
constexpr float kCorridor = 6656.0f;
constexpr unsigned kWalkLimit = 9000;
// An attack held for half of every period.
constexpr unsigned kAttackPeriod = 10;
constexpr unsigned kFightPicture = 120;
// The life left to the dragon: two blows of the sword user's slash (4 each).
constexpr float kTwoBlows = 8.0f;
// The player's place in the room, on the floor between the first two holes the dragon breaks
// (x 9136-9216); should a blow knock him into a hole, he walks back towards it and jumps out
// (the pit's floor lies a riser below the room's).
constexpr float kPlace = 9176.0f;
constexpr float kInHole = kCorridorFloor - 8.0f;
constexpr unsigned kHoleJumpPeriod = 30;
constexpr unsigned kFightLimit = 6000;

// Holds right until `done`, jumping before each gap ahead and whenever the player stops against
// a step or a hurdle; false when `done` never held within `limit` frames.
bool walkRight(ProgramRun& run, cPlWork* body, const std::function<bool()>& done, unsigned limit) {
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
            jumping = kJumpFrames;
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

TEST(Stage05RouteRun, APlayerContinuesAtStageFiveAndPlaysItFromItsStartThroughTheDragonToTheRoadMap) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    // A first-episode game saved at stage 5, the stages before it cleared, the party joined.
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 0}, {"difficulty", 1}, {"stage", 5}, {"lives", 3},
                   {"flags", {0, 2, 0x71, 0}}, {"stageStatus", {0, 3, 3, 3, 3, 0}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
    ProgramRun run(folder);
    cPlWork* body = playStageFromSlot(run);
    ASSERT_NE(body, nullptr);
    GameData::cGameData& slot = GameData::gameDataTable().entries[0];
    EXPECT_EQ(slot.params().stage, 5u);
    EXPECT_EQ(slot.params().stageStatus[5] & kStageCleared, 0u);
    EXPECT_EQ(body->getPosition().x, kStartX) << "the stage's own start";
    EXPECT_EQ(body->getPosition().y, kStartFloor);

    // The lantern, struck until it breaks; its extra life is picked up on the way on.
    const uint32_t lives = slot.getLives();
    ASSERT_TRUE(run.holdUntil(kRightCode, [body] { return body->getPosition().x >= kBeforeLantern; }, 600));
    for (unsigned blow = 0; blow < kLanternBlows; ++blow) {
        run.press(kAttackCode);
        run.runTo(run.frames() + kBlowFrames);
    }
    ASSERT_TRUE(run.holdUntil(kRightCode, [&slot, lives] { return slot.getLives() == lives + 1; }, 120))
        << "the lantern's extra life at x " << body->getPosition().x;
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("stage05_route_meadow"));

    // Up the staircase, across the bridge and the hall, to the ledge and its sub-weapon.
    ASSERT_EQ(slot.params().player.level[kSwordUser], 1u);
    ASSERT_TRUE(walkRight(run, body, [body] { return body->getPosition().x >= kPastSubWeapon; }, kWalkLimit))
        << body->getPosition().x << " " << body->getPosition().y;
    EXPECT_EQ(slot.params().player.level[kSwordUser], kSecondSubWeapon) << "the sub-weapon picked up";
    // Up the long ascent to the corridor, and along it into the room to the boss line.
    ASSERT_TRUE(walkRight(run, body, [body] { return body->getPosition().x >= kCorridor; }, kWalkLimit))
        << body->getPosition().x << " " << body->getPosition().y;
    EXPECT_EQ(body->getPosition().y, kCorridorFloor);
    run.runToPicture(run.frames() + 1);
    EXPECT_TRUE(run.matches("stage05_route_corridor"));
    ASSERT_TRUE(walkRight(
        run, body, [] { return bossEventInSlot(0) != nullptr && bossEventInSlot(0)->isRunning(); }, kWalkLimit))
        << body->getPosition().x << " " << body->getPosition().y;

    // The entrance plays out; once the battle has begun the dragon's life is lowered to two blows,
    // and the player slashes at its links as they cross the floor until its last crossing and
    // death have played out.
    EventBoss::cManager* fight = bossEventInSlot(0);
    ASSERT_TRUE(run.runUntil([fight] { return fight->battleState == static_cast<int32_t>(cBsWork::kStateBattle); }, 3000))
        << fight->battleState;
    ASSERT_NE(fight->boss, nullptr);
    auto* dragon = fight->boss->getHitParams();
    ASSERT_NE(dragon, nullptr);
    dragon->life = kTwoBlows;
    std::vector<float> dragonLife{kTwoBlows};
    std::vector<int32_t> states{fight->battleState};
    for (unsigned frame = 0; frame < kFightLimit && fight->isRunning(); ++frame) {
        std::vector<uint32_t> keys;
        if (frame % kAttackPeriod < kAttackPeriod / 2) keys.push_back(kAttackCode);
        const QorVec3 p = body->getPosition();
        if (p.y < kInHole) {
            keys.push_back(p.x < kPlace ? kRightCode : kLeftCode);
            if (frame % kHoleJumpPeriod < kHoleJumpPeriod / 2) keys.push_back(kJumpCode);
        }
        run.holdKeys(keys);
        if (frame == kFightPicture) run.drawAt(run.frames() + 1);
        run.runTo(run.frames() + 1);
        if (frame == kFightPicture) {
            EXPECT_TRUE(run.matches("stage05_route_fight"));
        }
        if (dragon->life != dragonLife.back()) dragonLife.push_back(dragon->life);
        if (fight->battleState != states.back()) states.push_back(fight->battleState);
    }
    run.holdKeys({});
    EXPECT_EQ(dragonLife, (std::vector<float>{kTwoBlows, kTwoBlows / 2, 0.0f})) << "two blows landed";
    ASSERT_TRUE(routerun::foughtToItsDefeat(*fight, states));

    // The defeat ends the play: the stage is cleared and the road leads on to stage 6.
    ASSERT_TRUE(run.runUntil([&run] { return run.topScene() == "cSceneRoadMap"; }, 1500)) << run.topScene();
    EXPECT_EQ(slot.params().stage, 6u);
    EXPECT_NE(slot.params().stageStatus[5] & kStageCleared, 0u) << "stage 5 is cleared";
    run.runToPicture(run.frames() + 200);
    EXPECT_TRUE(run.matches("stage05_route_road_map"));
}

}  // namespace stage05routerun
