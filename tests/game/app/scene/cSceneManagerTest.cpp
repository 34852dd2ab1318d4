/*
 * Drives the scene manager frame by frame through cSceneHarness and checks what each push, pop,
 * replace, fade and wipe leaves behind. The scenes are cLoggingScene objects that append
 * "name:callback" to one shared log, so comparing the whole list checks the order as well as the
 * calls. Plain requests are checked right after the call, while wiped ones finish over later
 * h.step() calls, with the manager's flags and fade queue showing how far they are. The indicator
 * tests write the save task's mode and status by hand and count frames until the picture changes.
 * Tests of a manager without resident files build their own harness with false.
 */
#include "game/app/cSceneManager.h"

#include <gtest/gtest.h>

#include "engine/app/QorWndView.h"
#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/app/SaveImage.h"
#include "game/app/SceneFunctions.h"
#include "game/app/SystemData.h"
#include "game/app/cTaskBackup.h"
#include "platform/gpu/Surface.h"
#include "tests/support/game/cSceneHarness.h"
#include "tests/support/golden/GoldenImage.h"

namespace {

using Log = std::vector<std::string>;
using Request = cSceneManager::SceneRequest;

// The fourth component is alpha, so kClear and kBlack differ in that alone and a blend between
// them moves just modColor.a.
constexpr QorColor4 kClear{0, 0, 0, 0};
constexpr QorColor4 kBlack{0, 0, 0, 1};
constexpr QorColor4 kRed{1, 0, 0, 1};

class SceneManagerTest : public testing::Test {
protected:
    // One frame has already run when a test body starts, so frame counts in the tests begin after
    // it.
    SceneManagerTest() { h.step(); }
    cLoggingScene* scene(const char* name, int32_t kind = 0) { return new cLoggingScene(name, kind, &log); }
    // The tests below show what the flags do: flag0 puts the covered scene to sleep on a push and
    // wakes the uncovered one on a pop, and flag2 leaves the scene below untouched in both
    // directions. The raw scene pointer goes straight into an SPtr, which takes over its
    // ownership; a pop passes nullptr.
    Request request(cScene* s, bool flag0, bool flag1, bool flag2, int32_t wipe = cSceneManager::kNoWipe) {
        return Request{mainSceneStackName(), cScene::SPtr(s), flag0, flag1, flag2, wipe};
    }
    // Returns a reference to the live state, so tests can also plant values in it, such as
    // wipe->visible = 1, to see when the manager changes them.
    cSceneManager::LocalParam& p() { return h.manager().params(); }
    // Steps until the fade queue is empty; the number of frames it took.
    int stepWhileFading(int limit = 200) {
        int frames = 0;
        // If the queue never empties, this stops at the limit and returns it, so the caller's
        // comparison fails instead of the test hanging.
        while (isFading() && frames < limit) {
            h.step();
            ++frames;
        }
        return frames;
    }

    cSceneHarness h;
    Log log;
};

// A stays at the bottom of the stack while B, C and D come and go above it, each push and pop pair
// with other flags. The log is cleared between steps so that each expected list holds the
// callbacks of one request alone.
TEST_F(SceneManagerTest, PushAndPopCallTheCallbacksInOrderUnderEachFlag) {
    cLoggingScene* a = scene("A", 3);
    h.manager().pushScene(request(a, true, false, false));
    cLoggingScene* b = scene("B");
    h.manager().pushScene(request(b, true, false, false));  // sleep the covered top
    EXPECT_EQ(log, (Log{"A:setupScene", "A:onStart", "A:onStop", "B:setupScene", "B:onStart"}));
    EXPECT_EQ(a->visible, 0);
    EXPECT_EQ(a->sleeping, 1);
    // The 3 is the kind A was built with: a pushed scene is told the kind of the scene it covers.
    EXPECT_EQ(b->params().previousSceneKind, 3);

    log.clear();
    h.manager().popScene(request(nullptr, true, false, false));  // wake the new top
    EXPECT_EQ(log, (Log{"B:onStop", "B:onRemove", "A:onStart"}));
    EXPECT_EQ(a->visible, 1);
    EXPECT_EQ(a->sleeping, 0);
    EXPECT_EQ(h.top(), a);

    log.clear();
    h.manager().pushScene(request(scene("C"), false, false, false));  // hide only
    EXPECT_EQ(log, (Log{"A:onStop", "C:setupScene", "C:onStart"}));
    EXPECT_EQ(a->visible, 0);
    // With flag0 false A is stopped and hidden as before, yet it is not put to sleep.
    EXPECT_EQ(a->sleeping, 0);
    log.clear();
    h.manager().popScene(request(nullptr, false, false, false));  // shown, not woken
    EXPECT_EQ(log, (Log{"C:onStop", "C:onRemove", "A:onStart"}));

    log.clear();
    h.manager().pushScene(request(scene("D"), true, false, true));  // keep the covered top
    EXPECT_EQ(log, (Log{"D:setupScene", "D:onStart"}));
    EXPECT_EQ(a->visible, 1);
    log.clear();
    // The flags of the pop must match those of the push: D left A running, so a pop that resumed A
    // would call onStart a second time with no onStop in between.
    h.manager().popScene(request(nullptr, true, false, true));  // no resume
    EXPECT_EQ(log, (Log{"D:onStop", "D:onRemove"}));
    h.step(2);
}

TEST_F(SceneManagerTest, ReplacingTheOnlySceneRecreatesTheStack) {
    pushScene(scene("A", 4), false);
    log.clear();
    cLoggingScene* b = scene("B", 7);
    // The old scene is stopped and removed before the new one is set up, so the two never overlap.
    replaceScene(b);
    EXPECT_EQ(log, (Log{"A:onStop", "A:onRemove", "B:setupScene", "B:onStart"}));
    // The value is 0 and not A's 4, because the previous kind comes from the scene below and a
    // replaced only scene leaves nothing there.
    EXPECT_EQ(b->params().previousSceneKind, 0);
    ASSERT_NE(h.manager().findStack(mainSceneStackName()), nullptr);
    EXPECT_EQ(h.manager().findStack(mainSceneStackName())->size(), 1u);
    h.step(2);
}

TEST_F(SceneManagerTest, ReplacingTheTopOfTwoLeavesTheSceneBelowAlone) {
    cLoggingScene* a = scene("A", 9);
    pushScene(a, false);
    pushScene(scene("B", 4), false);
    log.clear();
    cLoggingScene* c = scene("C");
    replaceScene(c);
    EXPECT_EQ(log, (Log{"B:onStop", "B:onRemove", "C:setupScene", "C:onStart"}));
    // The 9 comes from A, which lies below, and not from the replaced B, whose kind is 4.
    EXPECT_EQ(c->params().previousSceneKind, 9);
    // A must not be resumed in the moment between B's removal and C's setup, so it stays hidden
    // and asleep and has no entry in the log.
    EXPECT_EQ(a->visible, 0);
    EXPECT_EQ(a->sleeping, 1);
    EXPECT_EQ(h.manager().findStack(mainSceneStackName())->size(), 2u);
    h.step(2);
}

// Covers a stack that was never made and one whose last scene has been popped. The second becomes
// the first, since findStack returns null after the last pop.
TEST_F(SceneManagerTest, PoppingAMissingOrEmptyStackDoesNothing) {
    popScene(false);
    popScene(true);
    h.manager().popScene(request(nullptr, true, true, false, 10));
    // Even a pop that asks for a wipe must set no flag and queue no command here, or later steps
    // would be waiting on a pop that has no scene.
    EXPECT_EQ(p().flags, 0u);
    EXPECT_FALSE(isFading());
    pushScene(scene("A"), false);
    popScene(false);
    EXPECT_EQ(h.manager().findStack(mainSceneStackName()), nullptr);
    popScene(true);
    EXPECT_FALSE(isFading());
    h.step(2);
}

TEST_F(SceneManagerTest, AFadeBlendsOneStepAtATime) {
    setFadeColorNow(kClear);
    h.step();
    queueFade(kBlack, 30.0f);
    // After step k the alpha is k / 30, so step 15 gives 0.5 and step 30 gives 1. The fade still
    // counts as running on step 30, and the command leaves the queue on step 31.
    for (int k = 1; k <= 30; ++k) {
        h.step();
        EXPECT_NEAR(p().fadeLayer->modColor.a, k / 30.0f, 1e-5f) << "step " << k;
        EXPECT_TRUE(isFading());
    }
    h.step();
    EXPECT_FALSE(isFading());
    EXPECT_EQ(p().fadeLayer->modColor, kBlack);

    // Back to transparent in the present colour.
    queueFadeDefault(2.0f);
    // Two blend frames plus the one that finds the command finished make 3.
    EXPECT_EQ(stepWhileFading(), 3);
    EXPECT_EQ(p().fadeLayer->modColor, kClear);
}

TEST_F(SceneManagerTest, AWipeIndexOutsideTheTableQueuesNothing) {
    // The value 16 is one past the last accepted index, which is 15, and -1 checks the lower side.
    for (int32_t index : {-1, 16, 99}) h.manager().queueWipe(index);
    EXPECT_FALSE(isFading());
    h.manager().queueWipe(15);
    EXPECT_TRUE(isFading());
}

// The request only sets a flag and queues the wipe. The callbacks wait until the screen is
// covered, so the change of scenes is never seen.
TEST_F(SceneManagerTest, APushWithAWipeStartsBehindTheCoveringWipe) {
    cLoggingScene* a = scene("A");
    pushScene(a, false);
    h.step();
    log.clear();
    pushScene(scene("B"), true);
    EXPECT_NE(p().flags & cSceneManager::kPushWithWipe, 0u);
    h.step();
    // A already sleeps on the first frame of the wipe, well before its onStop is logged.
    EXPECT_EQ(a->sleeping, 1);
    EXPECT_EQ(p().wipe->currentLabel, hashName("Center_Out"));
    while (isFading()) {
        EXPECT_TRUE(log.empty());
        h.step();
    }
    // The push may come one frame after the queue has emptied, hence the extra step before the log
    // is compared.
    h.step();
    EXPECT_EQ(log, (Log{"A:onStop", "B:setupScene", "B:onStart"}));
    EXPECT_EQ(p().wipe->visible, 1);  // an out-wipe leaves the screen covered
    EXPECT_EQ(p().flags & cSceneManager::kPushWithWipe, 0u);
    h.step();
}

// The order is the reverse of a wiped push: the scenes change first, and the wipe then uncovers
// the result.
TEST_F(SceneManagerTest, APopWithAWipeUncoversTheSceneBelowAndWakesItAfterwards) {
    cLoggingScene* a = scene("A");
    pushScene(a, false);
    pushScene(scene("B"), false);
    h.step();
    log.clear();
    popScene(true);
    h.step();
    EXPECT_EQ(log, (Log{"B:onStop", "B:onRemove", "A:onStart"}));
    EXPECT_EQ(p().wipe->currentLabel, hashName("Center_In"));
    EXPECT_EQ(a->visible, 1);
    // A is shown at once so that there is something to uncover, but it stays asleep until
    // kPopWithWipe is cleared.
    EXPECT_EQ(a->sleeping, 1);
    int frames = 0;
    while ((p().flags & cSceneManager::kPopWithWipe) != 0) {
        EXPECT_EQ(a->sleeping, 1);
        // The count stays at three, so waking A later adds no second onStart.
        EXPECT_EQ(log.size(), 3u);
        h.step();
        ++frames;
    }
    EXPECT_GE(frames, static_cast<int>(cSceneHarness::kWipeLength));
    EXPECT_EQ(a->sleeping, 0);
    EXPECT_EQ(p().wipe->visible, 0);
}

TEST_F(SceneManagerTest, APushWithAWipeWaitsWhileAPopWithAWipeRuns) {
    pushScene(scene("A"), false);
    pushScene(scene("B"), false);
    h.step();
    log.clear();
    popScene(true);
    pushScene(scene("C"), true);
    std::vector<uint32_t> wipes;
    int frames = 0;
    // Runs until both requests have logged their three callbacks, or for 100 frames if one of them
    // never finishes.
    while (log.size() < 6 && frames < 100) {
        h.step();
        ++frames;
        // A label is recorded only when it differs from the last one, so a wipe lasting many
        // frames leaves a single entry and the list gives the order of the wipes.
        if (isFading() && (wipes.empty() || wipes.back() != p().wipe->currentLabel)) wipes.push_back(p().wipe->currentLabel);
    }
    EXPECT_EQ(log, (Log{"B:onStop", "B:onRemove", "A:onStart", "A:onStop", "C:setupScene", "C:onStart"}));
    EXPECT_EQ(wipes, (std::vector<uint32_t>{hashName("Center_In"), hashName("Center_Out")}));
    EXPECT_GE(frames, 2 * static_cast<int>(cSceneHarness::kWipeLength));
    h.step();
}

TEST_F(SceneManagerTest, SetFadeColorNowCutsABlendShort) {
    queueFade(kBlack, 30.0f);
    h.step(5);
    // Set by hand so that the checks below can tell on which frame the manager hides the wipe.
    p().wipe->visible = 1;
    setFadeColorNow(kRed);
    EXPECT_FALSE(isFading());
    h.step();  // the blend ends with the new colour
    EXPECT_EQ(p().fadeLayer->modColor, kRed);
    EXPECT_EQ(p().wipe->visible, 1);
    h.step();  // the idle step applies it and hides the wipe
    EXPECT_EQ(p().flags & cSceneManager::kPaintPending, 0u);
    EXPECT_EQ(p().wipe->visible, 0);
}

// A scene that ends on black and pops in one step shows the scene below it already covered.
TEST_F(SceneManagerTest, SetFadeColorNowWithNoCommandRunningPaintsAtOnce) {
    setFadeColorNow(kClear);
    h.step();
    p().wipe->visible = 1;
    // No step follows before the checks, so the colour must be applied inside the call itself,
    // unlike the case above, where a running blend delays it.
    setFadeColorNow(kBlack);
    EXPECT_EQ(p().fadeLayer->modColor, kBlack);
    EXPECT_EQ(p().wipe->visible, 0);
    EXPECT_EQ(p().flags & cSceneManager::kPaintPending, 0u);
}

TEST_F(SceneManagerTest, SetFadeColorNowDuringAWipeWaitsForItsAnimation) {
    setFadeColorNow(kClear);
    h.step();
    fadeOutCenter();
    h.step(3);
    setFadeColorNow(kRed);
    h.step(2);
    // Five frames into the wipe the colour is still held back: a blend can be cut short, but a
    // wipe plays to its end first.
    EXPECT_NE(p().flags & cSceneManager::kPaintPending, 0u);
    EXPECT_EQ(p().fadeLayer->modColor, kClear);
    EXPECT_EQ(p().wipe->visible, 1);
    h.step(static_cast<int>(cSceneHarness::kWipeLength) + 2);
    EXPECT_EQ(p().flags & cSceneManager::kPaintPending, 0u);
    EXPECT_EQ(p().fadeLayer->modColor, kRed);
    EXPECT_EQ(p().wipe->visible, 0);
}

// A scene with a checkered square of its own, drawn into the view's graph.
class cSquareScene : public cScene {
public:
    void onStart() override {
        // The sequence is given the view's graph before it plays, so the square is in the same
        // picture as the fade that should cover it.
        QorObjSeq* square = createObjSeq(1, "Square.osb", 0);
        square->sceneGraph = params().view->sceneGraph.get();
        square->play(hashName("Square"), nullptr, 1, 1.0f);
    }
};

// The manager is made before the resident files are read: its black backgrounds take their
// picture once the file is there, so that a black fade covers the scene below it.
TEST(cSceneManagerWithoutData, TheBlackBackgroundsTakeTheirPictureOnceTheirFileIsRead) {
    cSceneHarness h(false);
    h.loadSequence("Square.osb", cSceneHarness::describeLabels({{"Square", 1}}, 120, 120, 0xff20c040u));
    h.step();
    pushScene(new cSquareScene(), false);
    h.step();
    cSceneManager::LocalParam& p = h.manager().params();
    // Before the file is there the fade layer has no picture to draw, whatever its colour.
    EXPECT_EQ(p.fadeLayer->player, nullptr);
    h.loadSequence("BlackBg00.osb", cSceneHarness::describeLabels({{"BlackBg", 1}}, 432, 240));
    setFadeColorNow(kBlack);
    h.step();
    EXPECT_NE(p.fadeLayer->player, nullptr);
    EXPECT_NE(p.overlay->player, nullptr);
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    // Four bytes make one pixel, so in a picture 432 wide the centre column starts at byte 216 * 4
    // = 864 of its row.
    const uint8_t* centre = picture->row(picture->height() / 2) + (picture->width() / 2) * 4;
    // The OR is zero only if all three colour bytes are zero. The square's colour has three
    // non-zero ones, so it would show up here.
    EXPECT_EQ(centre[0] | centre[1] | centre[2], 0) << "the square shows through the black fade";
}

// With no animation to wait for, a wipe must still end, or the push behind it would never happen.
// Its final state still applies: covered after the push's wipe, uncovered after fadeInCenter.
TEST(cSceneManagerWithoutData, AWipeWithoutAnAnimationCountsAsEnded) {
    cSceneHarness h(false);
    Log log;
    h.step();
    pushScene(new cLoggingScene("A", 0, &log), true);
    h.step(2);
    EXPECT_FALSE(isFading());
    EXPECT_EQ(log, (Log{"A:setupScene", "A:onStart"}));
    EXPECT_EQ(h.manager().params().wipe->visible, 1);
    fadeInCenter();
    h.step();
    EXPECT_FALSE(isFading());
    EXPECT_EQ(h.manager().params().wipe->visible, 0);
}

// The indicator follows the save task's activity word.
class IndicatorTest : public SceneManagerTest {
protected:
    cTaskBackup::LocalParam& save() { return p().saveTask->params(); }
    uint32_t label() const { return shown_; }
    // The mode stays set after the frames have run, so later steps go on seeing it until a test
    // changes it.
    void run(uint32_t mode, int frames) {
        save().mode = mode;
        h.step(frames);
    }
    // Frames until the indicator's animation changes or it hides.
    int framesUntilChange(int limit = 1000) {
        // Taken before the first step, so a change on the very next frame returns 1. Hiding counts
        // as a change too, and -1 means that nothing happened within the limit.
        const uint32_t label = p().indicator->currentLabel;
        for (int f = 1; f <= limit; ++f) {
            h.step();
            if (!isLoadIndicatorShown() || p().indicator->currentLabel != label) return f;
        }
        return -1;
    }
    uint32_t shown_ = 0;
};

TEST_F(IndicatorTest, SavingThenHoldThenSavedThenHidden) {
    setLoadIndicatorHold(120.0f);
    run(cTaskBackup::kSaving, 1);
    EXPECT_TRUE(isLoadIndicatorShown());
    EXPECT_EQ(p().indicator->currentLabel, hashName("NowSaving"));
    run(cTaskBackup::kSaving, 40);
    save().status = SaveImage::kDone;
    save().mode = cTaskBackup::kIdle;
    // The full 120 frames count from the end of the save: the 41 frames spent saving use up none
    // of the hold.
    EXPECT_EQ(framesUntilChange(), 120);
    EXPECT_EQ(p().indicator->currentLabel, hashName("Saved"));
    EXPECT_EQ(framesUntilChange(), 120);
    EXPECT_FALSE(isLoadIndicatorShown());
}

TEST_F(IndicatorTest, AFailedSaveHidesTheIndicatorInsteadOfSayingSaved) {
    setLoadIndicatorHold(120.0f);
    run(cTaskBackup::kSaving, 3);
    save().status = SaveImage::kInputOutputError;
    save().mode = cTaskBackup::kIdle;
    EXPECT_EQ(framesUntilChange(), 120);
    // framesUntilChange also stops on a new label, so this check is what tells hiding apart from a
    // switch to "Saved".
    EXPECT_FALSE(isLoadIndicatorShown());
}

TEST_F(IndicatorTest, LoadingShowsLoadedAndHoldZeroLeavesItOn) {
    setLoadIndicatorHold(2.0f);
    run(cTaskBackup::kLoading, 2);
    EXPECT_EQ(p().indicator->currentLabel, hashName("NowLoading"));
    save().mode = cTaskBackup::kIdle;
    EXPECT_EQ(framesUntilChange(), 2);
    EXPECT_EQ(p().indicator->currentLabel, hashName("Loaded"));

    // A hold of zero means no time limit rather than an instant change: 300 idle frames later the
    // indicator still shows "NowSaving".
    setLoadIndicatorHold(0.0f);
    h.step(5);
    run(cTaskBackup::kSaving, 2);
    run(cTaskBackup::kIdle, 300);
    EXPECT_TRUE(isLoadIndicatorShown());
    EXPECT_EQ(p().indicator->currentLabel, hashName("NowSaving"));
}

TEST_F(SceneManagerTest, SaveRequestsGoToTheSaveTask) {
    requestSaveGame(4);
    requestLoadSystem();
    ASSERT_EQ(p().saveTask->params().requests.size(), 2u);
    EXPECT_EQ(p().saveTask->params().requests.front().type, cTaskBackup::kSaveGame);
    EXPECT_EQ(p().saveTask->params().requests.front().slot, 4u);
    EXPECT_TRUE(isBackupBusy());
    // No step has run since the requests were made, so they still stand in the queue. Emptying it
    // by hand shows that waiting requests alone make the backup busy.
    p().saveTask->params().requests.clear();
    EXPECT_FALSE(isBackupBusy());
}

TEST_F(SceneManagerTest, PlayTimeCountsOnlyWhenOnAndForARealSlot) {
    SystemData::cSystemData& system = *SystemData::cSystemData::instance();
    GameData::cGameData& slot = GameData::gameDataTable().entries[5];
    system.params().currentSlot = 5;
    h.step(3);
    EXPECT_EQ(slot.params().playTime, 0u);
    setPlayTimeCounting(true);
    h.step(3);
    EXPECT_EQ(slot.params().playTime, 3u);
    EXPECT_EQ(slot.params().changed, 1);

    // One below the limit, three steps would give 216000002 if the counter did not stop at
    // 216000000.
    slot.params().playTime = cSceneManager::kPlayTimeLimit - 1;
    h.step(3);
    EXPECT_EQ(slot.params().playTime, 216000000u);

    // This number belongs to no real slot, so the loop looks through the whole table for time
    // counted in a wrong entry.
    system.params().currentSlot = 33;
    const uint32_t before = slot.params().playTime;
    h.step(3);
    for (const GameData::cGameData& entry : GameData::gameDataTable().entries) {
        if (&entry != &slot) {
            EXPECT_EQ(entry.params().playTime, 0u);
        }
    }
    EXPECT_EQ(slot.params().playTime, before);
    setPlayTimeCounting(false);
}


TEST(cSceneManagerGolden, TheFadeHalfWayToBlackOverASceneWithTheIndicator) {
    cSceneHarness h;
    h.loadSequence("Square.osb", cSceneHarness::describeLabels({{"Square", 1}}, 120, 120, 0xff20c040u));
    h.step();
    pushScene(new cSquareScene(), false);
    setFadeColorNow(kClear);
    setLoadIndicatorHold(10.0f);
    h.manager().params().saveTask->params().mode = cTaskBackup::kSaving;
    h.step(2);
    queueFade(kBlack, 10.0f);
    h.step(5);
    // Five of ten frames give an alpha of 0.5. Checking it before the picture separates a wrong
    // blend from wrong drawing.
    EXPECT_NEAR(h.manager().params().fadeLayer->modColor.a, 0.5f, 1e-5f);
    const gpu::Surface* picture = h.draw();
    ASSERT_NE(picture, nullptr);
    EXPECT_TRUE(matchesGoldenImage("game/app/scene", "fade_half_with_indicator", *picture));
    h.manager().params().saveTask->params().mode = cTaskBackup::kIdle;
}

}  // namespace
