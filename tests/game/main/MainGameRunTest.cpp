// The program from the title through the opening text into the first stage and, through the
// pause menu's last row, back to the title.
#include "tests/game/main/ProgramRun.h"
#include "tests/game/main/TextFrames.h"

#include "game/app/cSceneMainGame.h"
#include "game/app/cTaskCamera.h"
#include "game/framework/cPlWork.h"
#include "platform/gpu/Surface.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

using namespace programrun;

namespace {

// The picture's half height in pixels of the game, and the colours the sample art gives the
// earth of a solid chip and the outline of a figure.
constexpr float kHalfPictureHeight = 120.0f;
constexpr float kMainGamePictureWidth = 426.0f;
constexpr uint32_t kEarthLight = 0xff8a5a2bu, kEarthDark = 0xff7a4a22u, kFigureOutline = 0xff101018u;
// Pixels beside the body's middle where the floor shows and the body does not.
constexpr float kBesideTheBody = 16.0f;

std::string hexOf(uint32_t argb) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08x", argb);
    return text;
}

uint32_t argbAt(const gpu::Surface& picture, uint32_t x, uint32_t y) {
    const uint8_t* texel = picture.row(y) + 4 * x;
    return 0xff000000u | uint32_t(texel[2]) << 16 | uint32_t(texel[1]) << 8 | texel[0];
}

// Where the first player's body stands on the floor, the picture shows the floor's top edge at the
// height of its feet beside it and the outline of the feet in the row just above: the map drawn at
// a depth stood two pixels off its collision near the picture's bottom, the body seemingly in the
// floor (and near the top over it).
::testing::AssertionResult feetMeetTheFloor(const ProgramRun& run) {
    SceneMainGame::cSceneMainGame* game = mainGame();
    cPlWork* body = game != nullptr ? game->playerBodies[0].get() : nullptr;
    const gpu::Surface* picture = run.picture();
    if (body == nullptr || picture == nullptr || game->params().camera == nullptr) {
        return ::testing::AssertionFailure() << "no body, camera or picture";
    }
    if (!body->isOnGround()) return ::testing::AssertionFailure() << "not on the floor";
    const QorVec3 camera = game->params().camera->getPosition();
    const float scale = float(picture->width()) / kMainGamePictureWidth;
    const float feet = body->getPosition().y + std::trunc(-camera.y);
    const float x = body->getPosition().x + std::trunc(-camera.x) + kMainGamePictureWidth / 2;
    const auto rowOf = [&](float viewY) { return uint32_t((kHalfPictureHeight - viewY) * scale); };
    const uint32_t column = uint32_t(x * scale), below = rowOf(feet - 0.5f), above = rowOf(feet + 0.5f);
    const auto earth = [](uint32_t argb) { return argb == kEarthLight || argb == kEarthDark; };
    // Beside the body the floor's top edge lies at the height of the feet.
    const uint32_t beside = uint32_t((x + kBesideTheBody) * scale);
    if (!earth(argbAt(*picture, beside, below)) || earth(argbAt(*picture, beside, above))) {
        return ::testing::AssertionFailure() << "beside the feet the floor's edge is not at their height: "
                                             << hexOf(argbAt(*picture, beside, above)) << " above, "
                                             << hexOf(argbAt(*picture, beside, below)) << " below";
    }
    const uint32_t foot = argbAt(*picture, column, above);
    if (foot != kFigureOutline) return ::testing::AssertionFailure() << "at the feet " << hexOf(foot);
    return ::testing::AssertionSuccess();
}

void playTheFirstStageAndLeave(int scale) {
    ProgramFolder folder;
    textframes::useWindowScale(folder, scale);
    prepareReturningFolder(folder);
    ProgramRun run(folder);
    run.setDrawing(scale == textframes::kDefaultWindowScale);
    run.runTo(187);
    ASSERT_TRUE(textframes::matchesAt(run, scale, "title"));
    run.press(kEnterCode);  // the prompt
    run.runTo(run.frames() + 10);
    run.press(kEnterCode);  // game start
    run.runTo(run.frames() + 150);
    // The first slot, then the first episode, the veteran style and one player.
    for (int answer = 0; answer < 4; ++answer) {
        run.press(kEnterCode);
        run.runTo(run.frames() + 40);
    }
    // The opening text of the first episode scrolls over black; the pause key skips it, and
    // the main game follows once its music has faded.
    run.runTo(run.frames() + 600);
    EXPECT_TRUE(textframes::matchesAt(run, scale, "opening_demo"));
    run.press(kPauseCode);
    run.runTo(run.frames() + 300);
    EXPECT_TRUE(textframes::matchesAt(run, scale, "stage1"));
    // The picture is drawn at the goldens' scale only.
    if (scale == textframes::kDefaultWindowScale) {
        EXPECT_TRUE(feetMeetTheFloor(run));
    }
    EXPECT_TRUE(textframes::textsInFrames(run, 32));
    run.press(kPauseCode);
    run.runTo(run.frames() + 90);
    EXPECT_TRUE(textframes::matchesAt(run, scale, "pause_menu"));
    EXPECT_TRUE(textframes::textsInFrames(run));
    // The last row leaves the game once its question is answered "yes": the answer under the
    // cursor is a blue button with its label.
    askToLeaveFromPauseMenu(run);
    EXPECT_TRUE(textframes::matchesAt(run, scale, "leave_question"));
    EXPECT_TRUE(textframes::textsInFrames(run));
    run.press(kEnterCode);
    run.runTo(run.frames() + 300);
    // The title plays its opening again; its prompt blinks from that start.
    EXPECT_TRUE(textframes::matchesAt(run, scale, "title_again"));
    EXPECT_TRUE(textframes::textsInFrames(run));
}

TEST(MainGameRun, ANewGameOpensTheFirstStageAndThePauseLeadsBackToTheTitle) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        playTheFirstStageAndLeave(scale);
    }
}

// The casual style's retry asks its own, longer question.
TEST(MainGameRun, TheCasualStylesRetryQuestionLiesInsideItsWindowAtEveryScale) {
    for (const int scale : textframes::kWindowScales) {
        SCOPED_TRACE("window scale " + std::to_string(scale));
        ProgramFolder folder;
        textframes::useWindowScale(folder, scale);
        prepareReturningFolder(folder);
        ProgramRun run(folder);
        openTitleMenu(run);
        // "GAME START", the first slot, the first episode, the casual style (left of the veteran
        // style the question starts on) and one player; the opening text skipped.
        run.press(kEnterCode);
        run.runTo(run.frames() + 150);
        for (int answer = 0; answer < 2; ++answer) {
            run.press(kEnterCode);
            run.runTo(run.frames() + 40);
        }
        run.press(kLeftCode);
        run.runTo(run.frames() + 10);
        for (int answer = 0; answer < 2; ++answer) {
            run.press(kEnterCode);
            run.runTo(run.frames() + 40);
        }
        run.runTo(run.frames() + 600);
        run.press(kPauseCode);
        ASSERT_TRUE(run.runUntilTop("cSceneMainGame", 600));
        run.runTo(run.frames() + 300);
        run.press(kPauseCode);
        ASSERT_TRUE(run.runUntilTop("cScenePauseMenu", 60));
        run.runTo(run.frames() + 90);
        run.press(kDownCode);  // "RETRY"
        run.runTo(run.frames() + 10);
        run.press(kEnterCode);
        run.runTo(run.frames() + 60);
        EXPECT_TRUE(textframes::textsInFrames(run));
    }
}

} // namespace
