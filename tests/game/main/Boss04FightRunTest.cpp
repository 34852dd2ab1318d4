// The sea creature's fight in the real program on the sample stage 4, from a start on the way to
// the ship: the player walks over the thunder trigger into the boss line, the creature rises
// beside the deck, and its two forms, finished at once, break and shatter the deck columns while
// the player stands on the deck. And from the stage's start floor the plank climb leads up to
// the way and jumps the way's hurdles to the boss line.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/PlankClimb.h"
#include "tests/game/main/VirtualPad.h"

#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskCamera.h"
#include "engine/render/QorSScrollEng.h"
#include "engine/render/QorScroll.h"
#include "game/app/sApplication.h"
#include "game/boss/bs04/cBs04.h"
#include "game/event/EventManager.h"
#include "game/event/EventStage.h"
#include "game/event/cEvBoss04.h"
#include "game/framework/helpers/CameraHelpers.h"
#include "game/framework/work/cPlWork.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <string>
#include <filesystem>
#include <vector>

using namespace programrun;
namespace fs = std::filesystem;

namespace boss04fightruntest {

using EventBoss::cEvBoss04;
using Fight = EventBoss::cManager;

constexpr float kDeckTop = 2400.0f;
// The plank climb over the start floor: one-way planks every 32 from y 96 to 2368 over x 320-448,
// the way to the ship beginning right of it, one more step of 32 above the top plank.
constexpr float kBoss04StartFloor = 64.0f;
constexpr float kBoss04LadderX = 384.0f;
constexpr float kBoss04PlankStep = 32.0f;
constexpr int kBoss04Planks = 72;
constexpr float kBoss04WayLeft = 448.0f;
// Blocked on the way for this many frames, the player jumps, the jump key held a few frames.
constexpr unsigned kBoss04StallFrames = 6;
constexpr unsigned kBoss04JumpHold = 6;
constexpr unsigned kBoss04StallReset = 30;

// The folder's tree rebuilt from a copy of the sample data whose stage-4 start stands at (x, y).
void moveStageFourStart(const ProgramFolder& folder, float x, float y) {
    moveStageStart(folder, "stage04/map04.json", x, y);
}

void writeStageFourSlot(const ProgramFolder& folder) {
    writeGameSlot(folder, 0,
                  {{"recordVersion", 1}, {"episode", 0}, {"difficulty", 1}, {"stage", 4}, {"lives", 3},
                   {"flags", {0, 2, 0x71, 0}}, {"stageStatus", {0, 3, 3, 3, 1}}, {"levels", {1, 1, 1, 1, 1, 1, 1, 1}}});
}

// A returning folder whose stage-4 slot starts on the way a little before the deck.
constexpr float kBeforeTheDeck = 8560.0f;
void prepareAStartBeforeTheDeck(const ProgramFolder& folder) {
    prepareReturningFolder(folder);
    moveStageFourStart(folder, kBeforeTheDeck, kDeckTop);
    writeStageFourSlot(folder);
}

cEvBoss04* fight() { return bossFight<cEvBoss04>(); }

// The first slot continued until any intro of the stage has played and the player has control.
cPlWork* continueStageFour(ProgramRun& run) {
    continueFirstSlot(run);
    EXPECT_TRUE(run.runUntil([] { return stageEvent() != nullptr && mainGame() != nullptr; }, 3000)) << run.topScene();
    run.runUntil([] { return stageEvent() == nullptr || !stageEvent()->isRunning(); }, 3000);
    SceneMainGame::cSceneMainGame* game = mainGame();
    return game != nullptr ? game->playerBodies[0].get() : nullptr;
}

TEST(Boss04FightRun, ThePlayerWalksIntoTheBossLineAndBothFormsFallWhileTheDeckHolds) {
    ProgramFolder folder;
    prepareAStartBeforeTheDeck(folder);
    ProgramRun run(folder);
    cPlWork* body = continueStageFour(run);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(fight(), nullptr);
    ASSERT_TRUE(run.runUntil([body] { return body->getPosition().y > 0.0f; }, 300));
    EXPECT_NEAR(body->getPosition().y, kDeckTop, 1.0f);

    ASSERT_TRUE(run.holdUntil(kRightCode, [] { return fight()->isRunning(); }, 900)) << body->getPosition().x;
    cEvBoss04* f = fight();
    ASSERT_NE(dynamic_cast<Bs04::cBs04*>(f->boss.get()), nullptr);

    std::vector<int32_t> order;
    ASSERT_TRUE(run.runUntil(
        [&order] {
            cEvBoss04* e = fight();
            if (e == nullptr) return true;
            if (order.empty() || order.back() != e->battleState) order.push_back(e->battleState);
            return e->battleState == Fight::kStateBattle;
        },
        4000))
        << "last state " << (order.empty() ? -1 : order.back());
    // The players' walk, the creature's rise and the gauge came in their order.
    const std::vector<int32_t> entrance = {Fight::kStateAppear, cEvBoss04::kStatePlayersReady, cEvBoss04::kStateSplash,
                                           cEvBoss04::kStatePlayersReady, Fight::kStateAppeared, Fight::kStateBattle};
    std::vector<int32_t> seen;
    for (int32_t s : order)
        if (s != 0) seen.push_back(s);
    EXPECT_EQ(seen, entrance);
    // The arena is the view over the deck: the columns the deaths rewrite, seven to five rows
    // under its centre, lie in the ship's hull below the deck's top.
    auto* boss = dynamic_cast<Bs04::cBs04*>(fight()->boss.get());
    ASSERT_NE(boss, nullptr);
    EXPECT_GE(boss->arenaRect[1] - 5.0f * 16.0f, 2176.0f);
    EXPECT_LE(boss->arenaRect[1] - 5.0f * 16.0f, kDeckTop - 16.0f);
    run.runTo(run.frames() + 60);
    // The walk to the deck's edge left the player standing on the deck.
    EXPECT_NEAR(body->getPosition().y, kDeckTop, 1.0f);
    EXPECT_LT(body->getPosition().x, 9440.0f);

    // Both forms are finished as soon as they can be hurt: the first death breaks the deck's
    // columns, the last one shatters them, and the player still stands on the deck at the end.
    const int32_t column = static_cast<int32_t>(std::trunc(boss->arenaRect[0] / 16.0f));
    const int32_t row6 = static_cast<int32_t>(std::trunc(boss->arenaRect[1] / 16.0f - 6.0f));
    int kills = 0;
    uint16_t firstBreak = 0;
    ASSERT_TRUE(run.runUntil(
        [&] {
            cEvBoss04* e = fight();
            if (e == nullptr) return true;
            auto* b = dynamic_cast<Bs04::cBs04*>(e->boss.get());
            if (b != nullptr && b->getHitParams()->damageEnabled != 0 && kills == (b->secondForm != 0 ? 1 : 0) &&
                e->battleState == Fight::kStateBattle) {
                b->getHitParams()->life = 0.0f;
                b->onDead();
                ++kills;
            }
            QorScroll* scroll = QorSScrollEng::instance() != nullptr ? QorSScrollEng::instance()->getScroll() : nullptr;
            if (scroll != nullptr && kills == 1 && firstBreak == 0 && scroll->getChip(0, column, row6) == 80)
                firstBreak = 80;
            return !e->isRunning();
        },
        9000))
        << "kills " << kills << " state " << fight()->battleState;
    EXPECT_EQ(kills, 2);
    EXPECT_EQ(firstBreak, 80);
    QorScroll* scroll = QorSScrollEng::instance()->getScroll();
    ASSERT_NE(scroll, nullptr);
    EXPECT_EQ(scroll->getChip(0, column, row6), 800);
    EXPECT_NEAR(body->getPosition().y, kDeckTop, 1.0f);
}

// The frames the player holds left in the battle: enough for a walk from where the entrance leaves
// him across the whole arena and on, had the view followed him.
constexpr unsigned kWalkLeftFrames = 480;
// The room between the player and the picture's right edge at the battle's start, at the least,
// and how near the arena's left edge his walk left comes.
constexpr float kEdgeRoom = 32.0f;
constexpr float kLeftEdgeReach = 16.0f;

// The arena holds the view: through the doorless passage at the arena's left edge, whose pan
// carries the view onto the arena's camera cell and whose wall holds the picture's left edge
// there, the player walks into the boss line; the entrance's walk leaves him well inside the
// picture, short of the ship's bow. Then he walks left for as long as the walk would cross the
// arena and more: on every frame the camera stays on the arena the creature took as it rose, the
// creature stays in the picture and so does he, and his walk reaches the picture's left edge.
TEST(Boss04FightRun, WalkingLeftInTheBattleTheViewHoldsOnTheArenaWithTheCreatureInThePicture) {
    ProgramFolder folder;
    prepareAStartBeforeTheDeck(folder);
    ProgramRun run(folder);
    cPlWork* body = continueStageFour(run);
    ASSERT_NE(body, nullptr);
    ASSERT_NE(fight(), nullptr);
    ASSERT_TRUE(run.holdUntil(kRightCode, [] { return fight()->isRunning(); }, 900)) << body->getPosition().x;
    ASSERT_TRUE(run.runUntil([] { return fight()->battleState == Fight::kStateBattle; }, 4000));
    auto* creature = dynamic_cast<Bs04::cBs04*>(fight()->boss.get());
    ASSERT_NE(creature, nullptr);
    const cTaskCamera* camera = mainGame()->params().camera;
    ASSERT_NE(camera, nullptr);
    const float arena = creature->arenaRect[0];
    EXPECT_EQ(camera->getPosition().x, arena);
    EXPECT_TRUE(pictureShowsFigure(body->getPosition(), kStandingReach, kEdgeRoom)) << "not parked against the picture's edge";

    unsigned viewOff = 0, creatureOut = 0, playerOut = 0;
    std::string firstOut;
    float leftmost = body->getPosition().x;
    run.holdKeys({kLeftCode});
    for (unsigned frame = 0; frame < kWalkLeftFrames && fight()->battleState == Fight::kStateBattle; ++frame) {
        run.runTo(run.frames() + 1);
        const float at = camera->getPosition().x;
        if (at != arena) ++viewOff;
        QorVec3 centre;
        creature->getCenter(centre);
        if (std::fabs(centre.x - at) > kPictureHalfWidth) ++creatureOut;
        const ::testing::AssertionResult shown = pictureShowsFigure(body->getPosition(), kStandingReach);
        if (!shown && playerOut++ == 0) firstOut = shown.message();
        leftmost = std::min(leftmost, body->getPosition().x);
    }
    run.holdKeys({});
    EXPECT_EQ(fight()->battleState, Fight::kStateBattle) << "the battle ran on while he walked";
    EXPECT_EQ(viewOff, 0u) << "the camera ended at " << camera->getPosition().x << ", the arena's centre " << arena;
    EXPECT_EQ(creatureOut, 0u);
    EXPECT_EQ(playerOut, 0u) << "first " << firstOut;
    EXPECT_LE(leftmost, arena - kPictureHalfWidth + kLeftEdgeReach) << "the walk reached the picture's left edge";
}

// From the stage's start the player climbs the planks jump by jump, steps onto the way and walks
// it to the ship and into the boss line.
TEST(Boss04FightRun, ThePlayerClimbsFromTheStartFloorAndWalksToTheBossLine) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    calibrateFirstPad(folder);
    VirtualPad pad;
    ASSERT_TRUE(pad.attached()) << SDL_GetError();
    writeStageFourSlot(folder);
    ProgramRun run(folder);
    cPlWork* body = continueStageFour(run);
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(run.runUntil([body] { return body->getPosition().y > 0.0f; }, 300));
    ASSERT_NO_FATAL_FAILURE(climbPlankLadder(run, pad, *body, {kBoss04LadderX, kBoss04StartFloor, kBoss04PlankStep, kBoss04Planks, kBoss04WayLeft}));
    EXPECT_EQ(body->getPosition().y, kDeckTop);
    const cTaskCamera* camera = mainGame()->params().camera;
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->getPosition().y, kDeckTop, 240.0f) << "the camera came up along";
    // The way's hurdles, pit and rise are jumped as they block the walk.
    float lastX = body->getPosition().x;
    unsigned stalled = 0;
    ASSERT_TRUE(run.holdUntil(
        kRightCode,
        [&run, body, &lastX, &stalled] {
            stalled = body->getPosition().x < lastX + 0.5f ? stalled + 1 : 0;
            lastX = body->getPosition().x;
            const bool jump = stalled > kBoss04StallFrames && stalled <= kBoss04StallFrames + kBoss04JumpHold;
            run.holdKeys(jump ? std::vector<uint32_t>{kJumpCode} : std::vector<uint32_t>{});
            if (stalled > kBoss04StallReset) stalled = 0;
            return fight() != nullptr && fight()->isRunning();
        },
        10000))
        << body->getPosition().x;
    run.holdKeys({});
    EXPECT_EQ(body->getPosition().y, kDeckTop);
}

}  // namespace
