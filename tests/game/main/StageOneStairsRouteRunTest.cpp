// Stage 1's first stairs as the README's keys climb them, on the keyboard alone: a new game from the
// title, the walk to the stairs' foot, up them with Up onto the ledge over the first hazard, down
// them again with Down, and the two other ways onto them: walking in with Up held, and a jump with
// Up held that catches them on the way down. Nothing is moved or set from the test.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"

#include "game/app/cSceneMainGame.h"
#include "game/player/body/c2ndFloorObj.h"
#include "game/player/body/cBody.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace stageonestairs {

// The stairs rise a chip a chip from the foot on the start floor to the ledge over the hazard.
constexpr float kStartFloor = 32.0f;
constexpr float kFootX = 896.0f;
constexpr float kTopX = 976.0f;
constexpr float kLedgeTop = 112.0f;
// Up takes the stairs within this reach of their foot, Down within it of their top; the walk to the
// foot stops a little inside it.
constexpr float kReach = 16.0f;
constexpr float kAtTheFoot = kFootX - kReach + 4.0f;
// The walk in with Up held sets off left of the foot; the jump with Up held takes off a little
// right of it, low enough under the stairs' line for the jump to rise above it.
constexpr float kWalkInFrom = 850.0f;
constexpr float kJumpFrom = 900.0f;
// How far the body may stand off the stairs' line while it walks them, and how near their ends its
// feet come.
constexpr float kLineSlack = 1.5f;
constexpr float kEndSlack = 2.0f;
constexpr unsigned kPlayFrames = 3000;
constexpr unsigned kWalkFrames = 1500;
constexpr unsigned kStairsFrames = 400;
constexpr unsigned kSettleFrames = 20;
constexpr unsigned kJumpFrames = 60;

PlBase::cBody* firstBody() {
    SceneMainGame::cSceneMainGame* game = mainGame();
    return game != nullptr ? dynamic_cast<PlBase::cBody*>(game->playerBodies[0].get()) : nullptr;
}

// What a stretch of frames saw of the body on the stairs.
struct OnStairs {
    unsigned frames = 0;
    float worstOffLine = 0.0f;
    float lowest = 1.0e9f;
    float highest = -1.0e9f;
};

// Holds `keys` until `done` holds (at most `limit` frames), noting each frame the body walks the
// stairs; `picture`, when given, is drawn on the first frame the body stands at `pictureX` on them.
OnStairs holdWatching(ProgramRun& run, PlBase::cBody& body, std::vector<uint32_t> keys, const std::function<bool()>& done,
                      unsigned limit, const char* picture = nullptr, float pictureX = 0.0f, bool* pictured = nullptr) {
    OnStairs seen;
    run.holdKeys(std::move(keys));
    run.runUntil(
        [&] {
            if (body.onStairs != 0) {
                const QorVec3 p = body.getPosition();
                ++seen.frames;
                // A blow from the enemy over the stairs holds the body where it was struck for a
                // moment; the walk keeps to the line.
                if (body.actionId == PlBase::cBody::kActionStay) {
                    seen.worstOffLine =
                        std::max(seen.worstOffLine, std::fabs(p.y - PlBase::getStairsHeightAt(body.stairsSegment, p.x)));
                }
                seen.lowest = std::min(seen.lowest, p.y);
                seen.highest = std::max(seen.highest, p.y);
                if (picture != nullptr && !*pictured && std::fabs(p.x - pictureX) < 1.0f) {
                    run.drawAt(run.frames() + 1);
                    run.runTo(run.frames() + 1);
                    EXPECT_TRUE(run.matches(picture));
                    *pictured = true;
                }
            }
            return done();
        },
        limit);
    run.holdKeys({});
    return seen;
}

bool onTheLedge(const PlBase::cBody& body) {
    return body.onStairs == 0 && body.isOnGround() && body.getPosition().y == kLedgeTop && body.getPosition().x >= kTopX;
}

bool onTheFloor(const PlBase::cBody& body) {
    return body.onStairs == 0 && body.isOnGround() && body.getPosition().y == kStartFloor;
}

TEST(StageOneStairsRouteRun, UpAndDownTheFirstStairsWithTheArrowKeysAloneAndOntoThemWalkingOrJumpingWithUpHeld) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    startFirstStage(run);
    ASSERT_TRUE(run.runUntil(routerun::playIsThePlayers, kPlayFrames)) << run.topScene();
    PlBase::cBody* body = firstBody();
    ASSERT_NE(body, nullptr);

    // Right to within reach of the foot; Up alone walks onto the stairs, up them and off their top
    // onto the ledge.
    ASSERT_TRUE(run.holdUntil(kRightCode, [body] { return body->getPosition().x >= kAtTheFoot; }, kWalkFrames))
        << body->getPosition().x;
    ASSERT_TRUE(run.runUntil(routerun::playIsThePlayers, kWalkFrames));
    bool pictured = false;
    const float halfway = (kFootX + kTopX) / 2.0f;
    const OnStairs up = holdWatching(run, *body, {kUpCode}, [body] { return onTheLedge(*body); }, kStairsFrames,
                                     "stage1_stairs_up", halfway, &pictured);
    EXPECT_TRUE(onTheLedge(*body)) << body->getPosition().x << ", " << body->getPosition().y;
    EXPECT_TRUE(pictured) << "halfway up";
    EXPECT_GT(up.frames, 0u) << "on the stairs";
    EXPECT_LE(up.worstOffLine, kLineSlack) << "the body keeps to the stairs' line";
    EXPECT_LE(up.lowest, kStartFloor + kEndSlack);
    EXPECT_GE(up.highest, kLedgeTop - kEndSlack);

    // Down from the ledge, within reach of the top: onto the stairs, down them and off their foot.
    run.runTo(run.frames() + kSettleFrames);
    ASSERT_LE(body->getPosition().x, kTopX + kReach);
    const OnStairs down = holdWatching(run, *body, {kDownCode}, [body] { return onTheFloor(*body); }, kStairsFrames);
    EXPECT_TRUE(onTheFloor(*body)) << body->getPosition().x << ", " << body->getPosition().y;
    EXPECT_LE(body->getPosition().x, kFootX);
    EXPECT_GT(down.frames, 0u) << "on the stairs";
    EXPECT_LE(down.worstOffLine, kLineSlack);
    EXPECT_GE(down.highest, kLedgeTop - kEndSlack);

    // Walking in with Up held: left, then Right and Up together; the walk turns onto the stairs at
    // their foot and goes on up them to the ledge.
    ASSERT_TRUE(run.holdUntil(kLeftCode, [body] { return body->getPosition().x <= kWalkInFrom; }, kWalkFrames));
    run.runTo(run.frames() + kSettleFrames);
    const OnStairs walkedIn =
        holdWatching(run, *body, {kRightCode, kUpCode}, [body] { return onTheLedge(*body); }, kStairsFrames);
    EXPECT_TRUE(onTheLedge(*body)) << body->getPosition().x << ", " << body->getPosition().y;
    EXPECT_LE(walkedIn.lowest, kStartFloor + kEndSlack) << "onto the stairs at their foot";
    EXPECT_LE(walkedIn.worstOffLine, kLineSlack);

    // Down again, back left, then a jump right from the floor at the foot with Up held from its
    // take-off: Up on the floor would walk onto the stairs, in the air it catches them as the body
    // comes down onto their line, and takes it on to the ledge.
    holdWatching(run, *body, {kDownCode}, [body] { return onTheFloor(*body); }, kStairsFrames);
    ASSERT_TRUE(onTheFloor(*body));
    ASSERT_TRUE(run.holdUntil(kLeftCode, [body] { return body->getPosition().x <= kWalkInFrom; }, kWalkFrames));
    run.runTo(run.frames() + kSettleFrames);
    run.holdKeys({kRightCode});
    ASSERT_TRUE(run.runUntil([body] { return body->getPosition().x >= kJumpFrom; }, kWalkFrames));
    ASSERT_TRUE(onTheFloor(*body)) << "on the floor at the foot";
    run.holdKeys({kRightCode, kUpCode});
    run.press(kJumpCode);
    const bool caught = run.runUntil([body] { return body->onStairs != 0; }, kJumpFrames);
    EXPECT_TRUE(caught) << "the jump's fall caught the stairs at " << body->getPosition().x << ", "
                        << body->getPosition().y;
    EXPECT_GT(body->getPosition().y, kStartFloor + kReach) << "in the air, over the floor";
    holdWatching(run, *body, {kUpCode}, [body] { return onTheLedge(*body); }, kStairsFrames);
    EXPECT_TRUE(onTheLedge(*body)) << body->getPosition().x << ", " << body->getPosition().y;
}

}  // namespace stageonestairs
