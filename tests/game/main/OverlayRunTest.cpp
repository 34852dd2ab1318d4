// The overlay scenes in the real program: in the first stage the pause's options and stage
// rewind, the resurrection after a life lost and the game over after the last one; on the title
// the options' language.
#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/app/cSceneMainGame.h"
#include "game/framework/work/cPlWork.h"
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/TextFrames.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace programrun;

namespace {

SceneMainGame::cSceneMainGame* mainGame(const ProgramRun& run) {
    return dynamic_cast<SceneMainGame::cSceneMainGame*>(run.top());
}

bool inPlayOverlay(const ProgramRun& run) {
    const SceneMainGame::cSceneMainGame* game = mainGame(run);
    return game != nullptr && game->inPlay;
}

// The first stage of a new game, in play.
void playFirstStage(ProgramRun& run) {
    startFirstStage(run);
    ASSERT_TRUE(run.runUntil([&run] { return inPlayOverlay(run); }, 300)) << run.topScene();
}

// A key pressed once the screen on top has had `frames` frames to open.
void pressAfter(ProgramRun& run, unsigned frames, uint32_t code) {
    run.runTo(run.frames() + frames);
    run.press(code);
}

int32_t lastPlayResult(const ProgramRun& run) {
    const SceneMainGame::cSceneMainGame* game = mainGame(run);
    return game != nullptr ? game->lastPlayResult : -1;
}

uint32_t lives() {
    const GameData::cGameData* slot = GameData::getCurrentGameData();
    return slot != nullptr ? slot->getLives() : 99u;
}

// The first stage's left end is a strip of spikes: walking left into it costs the life.
bool walkIntoTheSpikes(ProgramRun& run, const char* nextScene) {
    return run.holdUntil(kLeftCode, [&run, nextScene] { return run.topScene() == nextScene; }, 400);
}

TEST(OverlayRun, ThePauseOpensTheOptionsAndComesBackAndItsRewindRestartsTheFirstStage) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    ASSERT_NO_FATAL_FAILURE(playFirstStage(run));

    run.press(kPauseCode);
    ASSERT_TRUE(run.runUntilTop("cScenePauseMenu", 60));
    pressAfter(run, 60, kEnterCode);  // the first row: options
    ASSERT_TRUE(run.runUntilTop("cSceneOption", 120));
    pressAfter(run, 60, kEscapeCode);
    ASSERT_TRUE(run.runUntilTop("cScenePauseMenu", 120)) << "the options lead back to the pause menu";
    pressAfter(run, 60, kEscapeCode);
    ASSERT_TRUE(run.runUntil([&run] { return inPlayOverlay(run); }, 120)) << run.topScene();
    EXPECT_EQ(lastPlayResult(run), SceneMainGame::cSceneMainGame::kPlaying) << "the same play goes on";

    // A life lost first, so that the rewind is seen to give the style's lives back.
    ASSERT_TRUE(walkIntoTheSpikes(run, "cSceneResurrection")) << run.topScene();
    ASSERT_TRUE(run.runUntil([&run] { return inPlayOverlay(run); }, 400)) << run.topScene();
    ASSERT_EQ(lives(), 2u);

    // The third row: the stage rewind, its first stage and "yes".
    run.press(kPauseCode);
    ASSERT_TRUE(run.runUntilTop("cScenePauseMenu", 60));
    run.runTo(run.frames() + 60);
    for (int row = 0; row < 2; ++row) pressAfter(run, 10, kDownCode);
    pressAfter(run, 10, kEnterCode);
    ASSERT_TRUE(run.runUntilTop("cSceneStageRewind", 120));
    pressAfter(run, 60, kEnterCode);
    pressAfter(run, 40, kLeftCode);
    pressAfter(run, 10, kEnterCode);
    ASSERT_TRUE(run.runUntil([&run] { return run.topScene() == "cSceneMainGame" && !inPlayOverlay(run); }, 200));
    EXPECT_EQ(lastPlayResult(run), SceneMainGame::cSceneMainGame::kStageRewind);
    ASSERT_TRUE(run.runUntil([&run] { return inPlayOverlay(run); }, 300)) << "the first stage is played again";
    const GameData::cGameData* slot = GameData::getCurrentGameData();
    ASSERT_NE(slot, nullptr);
    EXPECT_EQ(slot->params().stage, 1u);
    EXPECT_EQ(lives(), 3u);
}

TEST(OverlayRun, LivesLeftBringTheResurrectionTheLastLostTheGameOverAndItsContinuePlaysOn) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        ProgramFolder folder;
        textframes::useWindowScale(folder, scale);
        prepareReturningFolder(folder);
        ProgramRun run(folder);
        ASSERT_NO_FATAL_FAILURE(playFirstStage(run));
        ASSERT_EQ(lives(), 3u);
        for (uint32_t left : {2u, 1u, 0u}) {
            SCOPED_TRACE(left);
            ASSERT_TRUE(walkIntoTheSpikes(run, "cSceneResurrection")) << run.topScene();
            // The party's faces and the lives left, once they have faded in.
            run.runTo(run.frames() + 60);
            EXPECT_TRUE(textframes::textsInFrames(run)) << "the resurrection";
            ASSERT_TRUE(run.runUntil([&run] { return inPlayOverlay(run); }, 400)) << run.topScene();
            EXPECT_EQ(lastPlayResult(run), SceneMainGame::cSceneMainGame::kLifeLost);
            EXPECT_EQ(lives(), left);
            EXPECT_EQ(GameData::getCurrentGameData()->getCharacterLife(0), GameData::getCurrentGameData()->getCharacterMaxLife(0))
                << "the stage again, with the party's life back";
        }

        ASSERT_TRUE(walkIntoTheSpikes(run, "cSceneGameOver")) << run.topScene();
        run.runToPicture(run.frames() + 120);
        EXPECT_TRUE(textframes::matchesAt(run, scale, "game_over"));
        EXPECT_TRUE(textframes::textsInFrames(run));
        run.press(kEnterCode);  // "CONTINUE"
        ASSERT_TRUE(run.runUntil([&run] { return inPlayOverlay(run); }, 400)) << run.topScene();
        EXPECT_EQ(lastPlayResult(run), SceneMainGame::cSceneMainGame::kGameOver);
        EXPECT_EQ(lives(), 3u) << "a continue starts with the style's lives";
    }
}

// From the lives card to the play started again, every picture is black or shows the player where
// the play starts again: the scene under the card, where he fell, never shows for a frame.
TEST(OverlayRun, TheLivesCardEndsOnBlackAndThePlayComesBackWithThePlayerAtItsStart) {
    ProgramFolder folder;
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    ASSERT_NO_FATAL_FAILURE(playFirstStage(run));
    SceneMainGame::cSceneMainGame* game = mainGame(run);
    ASSERT_NE(game, nullptr);
    const cPlWork* body = game->playerBodies[0].get();
    ASSERT_NE(body, nullptr);
    ASSERT_TRUE(walkIntoTheSpikes(run, "cSceneResurrection")) << run.topScene();
    const float fellAt = body->getPosition().x;
    struct Shown {
        bool black;
        float x;
    };
    std::vector<Shown> shown;
    ASSERT_TRUE(run.runUntil(
        [&] {
            run.drawAt(run.frames() + 1);
            if (run.topScene() == "cSceneMainGame" && run.picture() != nullptr)
                shown.push_back({drawnShareFrom(run.picture(), 0) == 0.0, body->getPosition().x});
            return inPlayOverlay(run);
        },
        400))
        << run.topScene();
    const float startsAt = body->getPosition().x;
    ASSERT_NE(startsAt, fellAt) << "the spikes lie beside the start";
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown.front().black) << "the first picture after the card";
    for (size_t k = 0; k < shown.size(); ++k) {
        if (!shown[k].black) EXPECT_EQ(shown[k].x, startsAt) << "picture " << k << " after the card";
    }
}

uint32_t language() {
    const SystemData::cSystemData* data = SystemData::cSystemData::instance();
    return data != nullptr ? data->params().option.language : 99u;
}

TEST(OverlayRun, TheTitlesOptionsChangeTheLanguageWhichTheSystemFileKeepsAndTheTitleShows) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        ProgramFolder folder;
        textframes::useWindowScale(folder, scale);
        prepareReturningFolder(folder);
        uint32_t chosen = 0;
        {
            ProgramRun run(folder);
            run.setDrawing(scale == textframes::kDefaultWindowScale);
            run.runTo(187);
            const uint32_t before = language();
            run.press(kEnterCode);  // the prompt
            pressAfter(run, 10, kDownCode);
            pressAfter(run, 10, kEnterCode);  // "OPTIONS"
            ASSERT_TRUE(run.runUntilTop("cSceneOption", 120)) << run.topScene();
            // The third item, the language: left to the other one, decided, and the screen left.
            run.runTo(run.frames() + 60);
            for (int item = 0; item < 2; ++item) pressAfter(run, 10, kDownCode);
            pressAfter(run, 10, kEnterCode);
            pressAfter(run, 10, kLeftCode);
            pressAfter(run, 10, kEnterCode);
            chosen = language();
            EXPECT_NE(chosen, before);
            pressAfter(run, 10, kEscapeCode);
            ASSERT_TRUE(run.runUntilTop("cSceneTitle", 200)) << run.topScene();
            run.runTo(run.frames() + 120);
            EXPECT_TRUE(textframes::matchesAt(run, scale, "title_in_new_language"));
            EXPECT_TRUE(textframes::textsInFrames(run));
        }
        // The next run loads the language from the system file and greets in it.
        ProgramRun next(folder);
        next.setDrawing(scale == textframes::kDefaultWindowScale);
        next.runTo(187);
        EXPECT_EQ(language(), chosen);
        EXPECT_TRUE(textframes::matchesAt(next, scale, "title_in_new_language"));
        EXPECT_TRUE(textframes::textsInFrames(next));
    }
}

} // namespace
