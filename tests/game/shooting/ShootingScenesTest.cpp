/*
 * Drives the shooting scenes in a stepped harness: a test pushes the outer scene, waits until the
 * core scene on top holds a manager, then writes a state into the shared shootingPlay link. That
 * link works both ways, since the tests also read back the state, stage and players the scenes
 * leave in it. Parameter sheets are registered before a scene is pushed and cleared at the end of
 * the test or case. Menu results, the quake request and the lives text are checked directly,
 * without the outer scene.
 */
#include <string>

#include <gtest/gtest.h>

#include "game/app/SceneFunctions.h"
#include "game/framework/links/cShootingLinks.h"
#include "game/app/cSceneManager.h"
#include "game/app/cTaskCamera.h"
#include "engine/core/QorHashName.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/framework/work/cSubWork.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/shooting/ShootingGeometry.h"
#include "game/shooting/ShootingParamSheets.h"
#include "game/shooting/cSceneShootingPart.h"
#include "game/shooting/cSceneShootingPartCore.h"
#include "game/shooting/cShootingHud.h"
#include "tests/support/game/cFakeSubScreenLinks.h"
#include "tests/support/game/cGameHarness.h"
#include "tests/support/game/cSceneHarness.h"

namespace {

// Null while any other kind of scene is on top, so the waits check it before they touch the
// record.
cSceneShootingPartCore* topCore(cSceneHarness& h) { return dynamic_cast<cSceneShootingPartCore*>(h.top()); }

// Steps until the test holds; false after the frames ran out.
template <class Test>
bool stepUntil(cSceneHarness& h, Test test, int frames = 200) {
    for (int k = 0; k < frames; ++k) {
        if (test()) return true;
        h.step();
    }
    // A last look after the final step: with 200 frames the test runs up to 201 times, and a
    // condition met by the 200th step still counts.
    return test();
}

size_t listed(const cScene::ResourceMap& map) {
    // Counts entries rather than groups, so one more entry in an existing group shows up too.
    size_t n = 0;
    for (const auto& [group, list] : map) n += list.size();
    return n;
}

TEST(ShootingScenes, RetryBuildsAFreshAttemptWithoutLoadingAgainAndAClearHandsBack) {
    cSceneHarness h;
    h.links.slot.difficulty = 2;
    registerShootingParamSheets();
    // Two players and a joined character are set so that the reset after the clear shows: the
    // count falls back to 1 and the joined entry to 0.
    h.links.shootingPlay.playerCount = 2;
    h.links.shootingPlay.characterJoined[3] = 1;
    h.links.shootingPlay.stageIndex = 7;  // no such row: row 0
    h.step();
    cSceneShootingPart::SPtr outer(cSceneShootingPart::create());
    pushScene(outer.get(), false);
    ASSERT_TRUE(stepUntil(h, [&] { return topCore(h) != nullptr && topCore(h)->record().manager; }));
    EXPECT_EQ(h.links.shootingPlay.state, 1);
    EXPECT_EQ(h.links.shootingPlay.stageIndex, 0);
    const size_t sounds = listed(outer->params().soundResources);
    const size_t sequences = listed(outer->params().sequenceResources);
    EXPECT_EQ(sounds, 2u);

    // After the retry this pointer serves only as an address to tell the new core from the old
    // one; neither it nor the manager is dereferenced again.
    cSceneShootingPartCore* first = topCore(h);
    cShootingManager* manager = first->record().manager.get();
    const int32_t fullLives = manager->param().lives;
    EXPECT_EQ(fullLives, 9 + 1);  // difficulty 2: the first lives byte, one joined character
    EXPECT_NE(manager->param().flags & cShootingManagerParam::kFlagScrolling, 0u);
    h.step(3);
    const float scrolled = manager->param().scrollTime;
    EXPECT_GT(scrolled, 0.0f);
    // Spoils the attempt on purpose: if the retry kept the old parameters, lives would read 1
    // instead of 10.
    manager->param().lives = 1;

    // State 2 asks for a retry. The new attempt sets it back to 1, while the clear's state 3
    // further down stays in the link as the result.
    h.links.shootingPlay.state = 2;
    ASSERT_TRUE(stepUntil(h, [&] { return topCore(h) != nullptr && topCore(h) != first && topCore(h)->record().manager; }));
    EXPECT_EQ(h.links.shootingPlay.state, 1);
    EXPECT_EQ(topCore(h)->record().manager->param().lives, fullLives);
    EXPECT_LT(topCore(h)->record().manager->param().scrollTime, scrolled);
    EXPECT_EQ(listed(outer->params().soundResources), sounds);
    EXPECT_EQ(listed(outer->params().sequenceResources), sequences);

    h.links.shootingPlay.state = 3;
    ASSERT_TRUE(stepUntil(h, [&] { return outer->endRequested != 0; }));
    EXPECT_EQ(h.links.shootingPlay.state, 3);
    EXPECT_EQ(h.links.shootingPlay.playerCount, 1);
    EXPECT_EQ(h.links.shootingPlay.characterJoined[3], 0);
    // The missing row 7 was replaced by 0 at the start, so the clear moves on to 1, not 8.
    EXPECT_EQ(h.links.shootingPlay.stageIndex, 1);
    h.step(2);
    clearParamSheets();
}

TEST(ShootingScenes, LeavingWhilePlayingHandsBackNoResult) {
    cSceneHarness h;
    registerShootingParamSheets();
    h.step();
    cSceneShootingPart::SPtr outer(cSceneShootingPart::create());
    pushScene(outer.get(), false);
    ASSERT_TRUE(stepUntil(h, [&] { return topCore(h) != nullptr && topCore(h)->record().manager; }));
    // State 0 ends the outer scene and is still 0 afterwards, so no other result is written over
    // it.
    h.links.shootingPlay.state = 0;
    ASSERT_TRUE(stepUntil(h, [&] { return outer->endRequested != 0; }));
    EXPECT_EQ(h.links.shootingPlay.state, 0);
    h.step(2);
    clearParamSheets();
}

// The game-over screen answers at once: the record's answer comes from the word it reads.
struct GameOverScreenAnswers {
    // Owns the works that create hands out as raw pointers; growth of the vector moves the smart
    // pointers, not the works.
    std::vector<cSubWork::SPtr> screens;
    cFakeSubScreenLinks links;
    explicit GameOverScreenAnswers(int32_t word) {
        // The lambda holds this object's address, so the object has to stay where it was built
        // while the links are in use.
        links.create = [this](uint32_t, int32_t) -> cSubWork* {
            screens.emplace_back(new cSubWork());
            return screens.back().get();
        };
        links.word = [word](const cSubWork&, uint32_t index) {
            return index == SubScreen::kGameOverResult ? word : 0;
        };
    }
};

TEST(ShootingScenes, AGameOverEndsTheAttemptOnTheScreensBlackWithoutAWipe) {
    struct Case {
        const char* what;
        int32_t screenWord;
        int32_t stateAfter;
    };
    const Case cases[] = {{"continued: a new attempt", 1, 1}, {"given up", 2, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cSceneHarness h;
        GameOverScreenAnswers screen(c.screenWord);
        registerShootingParamSheets();
        h.step();
        cSceneShootingPart::SPtr outer(cSceneShootingPart::create());
        pushScene(outer.get(), false);
        ASSERT_TRUE(stepUntil(h, [&] { return topCore(h) != nullptr && topCore(h)->record().manager; }));
        cSceneShootingPartCore* first = topCore(h);
        h.links.shootingPlay.state = 5;
        bool wiped = false;
        // Both the stop condition and a probe: stepUntil calls it every frame, and wiped latches,
        // so a wipe seen once counts even if its command is gone later.
        const auto ended = [&] {
            for (const auto& command : h.manager().params().fadeCommands) {
                wiped = wiped || (command.kind == cSceneManager::FadeCommand::kWipe && command.label == hashName("Tate_Out"));
            }
            // Giving up ends the outer scene; continuing instead brings up a different core with
            // its own manager.
            return outer->endRequested != 0 || (topCore(h) != nullptr && topCore(h) != first && topCore(h)->record().manager);
        };
        ASSERT_TRUE(stepUntil(h, ended, 600));
        EXPECT_FALSE(wiped);
        EXPECT_EQ(h.links.shootingPlay.state, c.stateAfter);
        EXPECT_EQ(outer->endRequested != 0, c.stateAfter == 5);
        h.step(2);
        clearParamSheets();
    }
}

TEST(ShootingScenes, PauseAndGameOverResults) {
    struct Case {
        int32_t result;
        int32_t state;
    };
    // Resume, stage rewind and stage select go on; a retry and leaving the game do not.
    const Case pause[] = {{0, 1}, {1, 2}, {2, 1}, {3, 1}, {4, 4}, {5, 1}};
    for (const Case& c : pause) EXPECT_EQ(shootingStateAfterPause(c.result, 1), c.state) << c.result;
    // Result 0 leads to 2, the state that starts a retry; result 1 leaves 5, the state in which
    // the given-up case ends.
    EXPECT_EQ(shootingStateAfterGameOver(0, 5), 2);
    EXPECT_EQ(shootingStateAfterGameOver(1, 5), 5);
}

TEST(ShootingScenes, QuakeShakesTheCameraAndVibratesByLevel) {
    struct Case {
        int32_t shake, vibration;
        float frames;
        size_t shakes;
        bool vibrates;
    };
    // Level 5 with 0 frames adds no shake though it vibrates; level 3 with 0 frames gets the
    // default 24; level 1 with 7 frames keeps 7. Vibration level 0 stays still.
    const Case cases[] = {{5, 2, 0.0f, 0, true}, {3, 0, 0.0f, 1, false}, {1, 4, 7.0f, 1, true}};
    for (const Case& c : cases) {
        cSceneHarness h;
        registerShootingParamSheets();
        h.step();
        QorTSharedPointer<cLoggingScene> scene(new cLoggingScene("S", 0, nullptr));
        pushScene(scene.get(), false);
        h.step(2);
        cShootingManager::SPtr manager(new cShootingManager(scene.get()));
        // The request names neither scene nor manager, so the manager built on this scene has to
        // be set before the quake is applied.
        setShootingManager(manager.get());
        cShootingQuakeRequest request;
        request.shakeLevel = c.shake;
        request.vibrationLevel = c.vibration;
        request.shakeFrames = c.frames;
        applyShootingQuake(request);
        // No step runs between the request and these checks, so remaining still holds the full
        // length.
        const auto& shakes = scene->params().camera->params().shakes;
        EXPECT_EQ(shakes.size(), c.shakes) << c.shake;
        if (c.shakes != 0) {
            EXPECT_EQ(shakes.front().remaining, c.frames > 0.0f ? c.frames : 24.0f);
        }
        EXPECT_EQ(scene->params().vibrations.count(0) != 0, c.vibrates) << c.vibration;
        manager = cShootingManager::SPtr();
        clearParamSheets();
    }
}

TEST(ShootingHud, CountsLivesInTwoDigitsAndZeroWithoutAManager) {
    EXPECT_EQ(formatShootingLives(0), "P:00");
    // A negative count prints as zero, without a sign.
    EXPECT_EQ(formatShootingLives(-3), "P:00");
    EXPECT_EQ(formatShootingLives(7), "P:07");
    EXPECT_EQ(formatShootingLives(99), "P:99");
    cGameHarness h;
    cShootingHud* hud = createShootingHud();
    h.step(2);
    EXPECT_EQ(hud->text(), "P:00");
    // The raw hud pointer is not used once the layers are cleared.
    h.clearLayers();
    h.step();
}

} // namespace
