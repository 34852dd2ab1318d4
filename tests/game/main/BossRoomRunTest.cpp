// Stage 1's boss room as the real program shows it at its own window scale (3): a new game whose
// opening is left to run out on its own, so that the opening hands the camera back with its limits
// on, and the wyvern's room entered three times by keys alone (Right held, steps of half a second,
// steps of a fifth), the first along the sky way and the others from the retry point on the room's
// floor, where RETRY starts the player again, each time followed to its battle and then left by
// RETRY.
// The entrance's sweep looks at the wyvern; at each battle the camera looks at the player again
// and the room is drawn under the HUD.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/StageWalk.h"

#include "game/app/cSceneMainGame.h"
#include "game/event/EventBossManager.h"
#include "game/event/EventStage.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/work/cBsWork.h"
#include "game/framework/work/cPlWork.h"
#include "platform/gpu/Surface.h"

#include <gtest/gtest.h>

#include <string>

using namespace programrun;

// A namespace of its own: the unity batches put these names beside the other program runs'.
namespace bossroomrun {

// The window's scale as the program opens it without settings: config.ini's "Resolution" 2.
constexpr const char* kScaleThree = "[Display]\nResolution=2\n";
// Along the sky way, a little before its end drops onto the room's floor; the sky way's top.
constexpr float kBeforeTheDrop = 10900.0f;
constexpr float kSkyWayTop = 2528.0f;
constexpr unsigned kSkyWayFrames = 12000;
// Into the boss line, and the entrance up to the battle.
constexpr unsigned kToTheLineFrames = 3000;
constexpr unsigned kEntranceFrames = 3000;
// The sweep is looked at this long after it turned to the wyvern, the picture this long into the
// battle.
constexpr unsigned kIntoTheSweep = 60;
constexpr unsigned kIntoTheBattle = 30;
// Under the HUD's band the room fills far more than this share (its floor alone a sixth), a black
// room only its boss gauge.
constexpr double kDrawnShare = 0.05;
// The retry question's wait, and the stage coming up again.
constexpr unsigned kMenuFrames = 90;
constexpr unsigned kAnswerFrames = 40;
constexpr unsigned kRestartFrames = 3000;

// How Right is pressed from the sky way's end into the boss line: held for `held` frames, let go
// for `rest` (0: never let go).
struct Entry {
    const char* name;
    unsigned held;
    unsigned rest;
};

bool bossLineRuns() { return bossEventInSlot(0) != nullptr && bossEventInSlot(0)->isRunning(); }

bool walkIntoTheLine(ProgramRun& run, const Entry& entry) {
    if (entry.rest == 0) return run.holdUntil(kRightCode, bossLineRuns, kToTheLineFrames);
    for (unsigned frames = 0; frames < kToTheLineFrames && !bossLineRuns(); frames += entry.held + entry.rest) {
        run.hold(kRightCode, entry.held);
        run.runTo(run.frames() + entry.rest);
    }
    return bossLineRuns();
}

// From where the stage has put the player: up the cloud ladder when on the start floor, then
// along the sky way to a little before its end; a retry from the point on the room's floor has
// put him past it already.
void walkToTheSkyWaysEnd(ProgramRun& run, cPlWork& body) {
    if (body.getPosition().y < kSkyWayTop && body.getPosition().x < kBeforeTheDrop) {
        ASSERT_NO_FATAL_FAILURE(stagewalk::climbToTheSkyWay(run, body));
    }
    ASSERT_TRUE(run.holdUntil(kRightCode, [&body] { return body.getPosition().x >= kBeforeTheDrop; }, kSkyWayFrames))
        << body.getPosition().x << " " << body.getPosition().y;
}

// The pause menu's second row, RETRY, answered "yes"; the play is the player's again once the
// stage has come up and he stands on its ground.
cPlWork* retry(ProgramRun& run) {
    run.press(kPauseCode);
    run.runTo(run.frames() + kMenuFrames);
    run.press(kDownCode);
    run.runTo(run.frames() + 10);
    run.press(kEnterCode);
    run.runTo(run.frames() + kAnswerFrames);
    run.press(kLeftCode);
    run.runTo(run.frames() + 10);
    run.press(kEnterCode);
    run.runTo(run.frames() + kAnswerFrames);
    const auto playersOwn = [] {
        SceneMainGame::cSceneMainGame* game = mainGame();
        const cPlWork* body = game != nullptr ? game->playerBodies[0].get() : nullptr;
        return body != nullptr && game->inPlay && stageEvent() != nullptr && !stageEvent()->isRunning() &&
               gPlayerInputBlock == 0 && body->isOnGround() && !bossLineRuns();
    };
    if (!run.runUntil(playersOwn, kRestartFrames)) {
        ADD_FAILURE() << "the retry did not give the stage back; the top scene is " << run.topScene();
        return nullptr;
    }
    return mainGame()->playerBodies[0].get();
}

TEST(BossRoomRun, AtWindowScaleThreeTheWyvernsRoomIsDrawnAtEachEntranceAfterTheOpeningRanOutOnItsOwn) {
    ProgramFolder folder;
    writeBytes(folder.bin() / "config.ini", {kScaleThree, kScaleThree + std::char_traits<char>::length(kScaleThree)});
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    openTitleMenu(run);
    cPlWork* body =
        playNewCasualGameThroughItsOpening(run, {stagewalk::kStageOneStartX, stagewalk::kStageOneStartFloor, 0.0f});
    ASSERT_NE(body, nullptr);

    const Entry entries[] = {{"Right held", 0, 0}, {"steps of half a second", 30, 9}, {"steps of a fifth", 12, 6}};
    for (const Entry& entry : entries) {
        SCOPED_TRACE(entry.name);
        ASSERT_NO_FATAL_FAILURE(walkToTheSkyWaysEnd(run, *body));
        ASSERT_TRUE(walkIntoTheLine(run, entry)) << "no boss line by " << body->getPosition().x;
        EventBoss::cManager& fight = *bossEventInSlot(0);
        ASSERT_TRUE(run.runUntil([&fight] { return fight.battleState == static_cast<int32_t>(cBsWork::kStateAppear); },
                                 kEntranceFrames))
            << "no sweep; the fight stays at state " << fight.battleState;
        run.runTo(run.frames() + kIntoTheSweep);
        ASSERT_NE(fight.boss.get(), nullptr);
        EXPECT_TRUE(cameraShows(fight.boss->getPosition())) << "the sweep on the wyvern";
        ASSERT_TRUE(run.runUntil([&fight] { return fight.battleState == static_cast<int32_t>(cBsWork::kStateBattle); },
                                 kEntranceFrames))
            << "the fight stays at state " << fight.battleState;
        run.runToPicture(run.frames() + kIntoTheBattle);
        EXPECT_TRUE(cameraShows(body->getPosition())) << "the camera back on the player";
        const gpu::Surface* picture = run.picture();
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->height(), 3u * 240u) << "the window's scale";
        EXPECT_GT(drawnShareFrom(picture, picture->height() / kHudBandParts), kDrawnShare) << "the room under the HUD";
        body = retry(run);
        ASSERT_NE(body, nullptr);
        EXPECT_GE(body->getPosition().x, kBeforeTheDrop) << "the retry starts before the room, not at the stage's start";
    }
}

}  // namespace bossroomrun
