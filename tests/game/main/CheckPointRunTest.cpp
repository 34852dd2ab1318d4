// A death after a stage's hardest stretch starts the play again at the check point that follows it,
// on the casual style, the keys alone climbing the stretch and passing the point. Stage 1: a new
// game, the cloud ladder climbed to the sky way, where the point at its top lights; then off the sky
// way's left end down to the ground and right into the first hazard, whose touch fells the player.
// Stage 4: a saved game continued, the plank ladder climbed to the way and the point at its top
// passed; along the way through the walking bones, who take a third of the sword user's life and
// walk off (they fell nobody who walks on), to the pit's edge, where the pause menu's RETRY gives
// the life up (the restart a fall takes); then on over the pit past the next point and RETRY again.
// Each time the play given back puts the player on the last point he passed, not on the stage's
// start; nothing is moved, set or ended from the test. The window is the smallest.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/RouteRun.h"
#include "tests/game/main/StageWalk.h"

#include "game/app/cSceneMainGame.h"
#include "game/event/EventStage.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/work/cPlWork.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace checkpointrun {

// Stage 1's point on the sky way at the cloud ladder's top, and its index.
constexpr float kLadderTopX = 700.0f;
constexpr float kSkyWayTop = 2528.0f;
constexpr int32_t kLadderTopPoint = 2;
// The first hazard's far edge (the killing floor at x 976-992).
constexpr float kFirstHazardEndX = 992.0f;
constexpr float kGroundFloor = 32.0f;
constexpr unsigned kOffTheWayFrames = 300;
constexpr unsigned kFallFrames = 600;
// The walk from a ladder's top plank to the point beside it.
constexpr unsigned kOntoTheWayFrames = 300;
// Stage 4's point on the way at the plank ladder's top, and its index.
constexpr float kShipLadderTopX = 480.0f;
constexpr int32_t kShipLadderTopPoint = 1;
// The pit's left edge, walked to through the walking bones; the point past the pit, and its index.
constexpr float kBeforeThePit = 4060.0f;
constexpr float kPastThePitX = 4224.0f;
constexpr int32_t kPastThePitPoint = 2;
constexpr unsigned kAlongTheWayFrames = 6000;
// The walks: right, a jump when something has stopped the walk for a few frames; at most this long
// before the player is out, or at the place walked to.
constexpr unsigned kToHarmFrames = 3000;
constexpr unsigned kStalledFrames = 6;
constexpr unsigned kJumpHeld = 12;
constexpr unsigned kStallReset = 40;
constexpr float kMinStep = 0.5f;
// The lost play's card and the stage set up again, until the play is the player's.
constexpr unsigned kBackFrames = 4000;

bool inPlay() { return mainGame() != nullptr && mainGame()->inPlay; }

// Right along the floor, jumping what stops the walk and striking nothing, until `done` holds
// (true) or `limit` frames have passed.
bool walkRight(ProgramRun& run, const cPlWork& body, const std::function<bool()>& done, unsigned limit) {
    float lastX = body.getPosition().x;
    unsigned stalled = 0;
    for (unsigned frame = 0; frame < limit && !done(); ++frame) {
        const float x = body.getPosition().x;
        std::vector<uint32_t> keys{kRightCode};
        stalled = x < lastX + kMinStep ? stalled + 1 : 0;
        if (stalled > kStalledFrames && stalled <= kStalledFrames + kJumpHeld) keys.push_back(kJumpCode);
        if (stalled > kStallReset) stalled = 0;
        lastX = x;
        run.holdKeys(keys);
        run.runTo(run.frames() + 1);
    }
    run.holdKeys({});
    return done();
}

// Once the lost play has ended: the play given back, the first player's body standing where it
// starts; null (with the failure added) when it does not come.
cPlWork* playGivenBack(ProgramRun& run) {
    const auto own = [] {
        const cPlWork* body = inPlay() ? mainGame()->playerBodies[0].get() : nullptr;
        return body != nullptr && stageEvent() != nullptr && !stageEvent()->isRunning() && gPlayerInputBlock == 0 &&
               body->isOnGround();
    };
    if (!run.runUntil(own, kBackFrames)) {
        ADD_FAILURE() << "the play did not come back; the top scene is " << run.topScene();
        return nullptr;
    }
    return mainGame()->playerBodies[0].get();
}

// A player's death: his character's life spent (the play lost, or the next character sent in).
bool lostToADeath(int32_t result) {
    using SceneMainGame::cSceneMainGame;
    return result == cSceneMainGame::kLifeLost || result == cSceneMainGame::kNextCharacter;
}

TEST(CheckPointRun, AFallOnStageOnesFirstHazardAfterTheCloudLadderStartsThePlayAgainAtTheLaddersTop) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    openTitleMenu(run);
    cPlWork* body =
        playNewCasualGameThroughItsOpening(run, {stagewalk::kStageOneStartX, stagewalk::kStageOneStartFloor, 0.0f});
    ASSERT_NE(body, nullptr);
    ASSERT_NO_FATAL_FAILURE(stagewalk::climbToTheSkyWay(run, *body));
    ASSERT_TRUE(run.holdUntil(kRightCode, [] { return routerun::startPointInUse() == kLadderTopPoint; },
                              kOntoTheWayFrames))
        << "no point lit by " << body->getPosition().x << " " << body->getPosition().y;

    // Back off the sky way's left end, down to the ground, and right along it into the hazard.
    ASSERT_TRUE(run.holdUntil(kLeftCode, [body] { return body->getPosition().y < kSkyWayTop; }, kOffTheWayFrames))
        << body->getPosition().x;
    ASSERT_TRUE(
        run.runUntil([body] { return body->isOnGround() && body->getPosition().y == kGroundFloor; }, kFallFrames))
        << body->getPosition().x << " " << body->getPosition().y;
    int32_t result = SceneMainGame::cSceneMainGame::kPlaying;
    const auto ended = [&result] {
        const SceneMainGame::cSceneMainGame* game = mainGame();
        if (game == nullptr || game->inPlay) return false;
        result = game->lastPlayResult;
        return true;
    };
    ASSERT_TRUE(walkRight(run, *body, ended, kToHarmFrames))
        << "nothing felled the player by " << body->getPosition().x;
    EXPECT_TRUE(lostToADeath(result)) << "the play ended with " << result;
    EXPECT_LT(body->getPosition().x, kFirstHazardEndX) << "felled at the first hazard";

    body = playGivenBack(run);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(routerun::startPointInUse(), kLadderTopPoint);
    EXPECT_EQ(body->getPosition().x, kLadderTopX) << "the play starts again at the ladder's top, not on the ground";
    EXPECT_EQ(body->getPosition().y, kSkyWayTop);
    EXPECT_TRUE(cameraShows(body->getPosition()));
}

TEST(CheckPointRun, ALifeGivenUpOnStageFourAfterThePlankLadderOrThePitStartsThePlayAgainAtTheirPoints) {
    ProgramFolder folder;
    routerun::useSmallestWindow(folder);
    prepareReturningFolder(folder);
    writeStageSlot(folder, 4, kCasualStyle);
    ProgramRun run(folder);
    continueFirstSlot(run, kCasualStyle);
    cPlWork* body = awaitStagePlay(run);
    ASSERT_NE(body, nullptr);
    ASSERT_NO_FATAL_FAILURE(stagewalk::climbToTheShipWay(run, *body));
    ASSERT_TRUE(run.holdUntil(kRightCode, [] { return routerun::startPointInUse() == kShipLadderTopPoint; },
                              kOntoTheWayFrames))
        << "no point passed by " << body->getPosition().x << " " << body->getPosition().y;

    const auto at = [&body](float x) { return [&body, x] { return body->getPosition().x >= x; }; };
    ASSERT_TRUE(walkRight(run, *body, at(kBeforeThePit), kAlongTheWayFrames)) << body->getPosition().x;
    EXPECT_EQ(routerun::startPointInUse(), kShipLadderTopPoint);
    body = routerun::retryFromThePause(run);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getPosition().x, kShipLadderTopX)
        << "the play starts again at the ladder's top, not on the start floor";
    EXPECT_EQ(body->getPosition().y, stagewalk::kStageFourWayTop);
    EXPECT_TRUE(cameraShows(body->getPosition()));

    const auto pastThePit = [] { return routerun::startPointInUse() == kPastThePitPoint; };
    ASSERT_TRUE(walkRight(run, *body, pastThePit, kAlongTheWayFrames))
        << "no point passed by " << body->getPosition().x;
    body = routerun::retryFromThePause(run);
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->getPosition().x, kPastThePitX) << "the play starts again past the pit";
    EXPECT_EQ(body->getPosition().y, stagewalk::kStageFourWayTop);
    EXPECT_TRUE(cameraShows(body->getPosition()));
}

}  // namespace checkpointrun
