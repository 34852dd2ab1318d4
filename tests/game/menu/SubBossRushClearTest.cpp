// The boss-rush clear screen: the clear and the rows it releases by style, the message only for
// something new, and Decide ignored for the first 150 frames.
#include "game/app/SystemData.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/menu/SubBossRushClear.h"
#include "tests/game/menu/MenuFixture.h"

#include <gtest/gtest.h>

namespace {

using menutest::MenuEnvironment;

// keep holds the screen and is declared after env, so the screen is let go first. The system data
// is a shared instance that outlives each rig.
struct ClearRig {
    MenuEnvironment env;
    cMenuScreen::SPtr keep;
    cSubBossRushClear* screen = nullptr;
    ClearRig(uint32_t style, uint32_t flags) {
        env.tables.push_back(hudtest::makeTextTable(
            "BossRush.ttb", {{"CLEAR_GUIDE", {{"ja", "GUIDE"}}}, {"CLEAR_RELEASED_MODE", {{"ja", "NEW"}}}}));
        // What an earlier rig left in the shared parameters is overwritten before the screen is
        // made. changed is zeroed so that a test can tell whether this clear touched the data.
        auto& params = SystemData::cSystemData::instance()->params();
        params.bossRushDifficulty = style;
        params.flags = flags;
        params.changed = 0;
        screen = cSubBossRushClear::create();
        keep = screen;
        env.place(screen);
    }
    // This body runs before the members are destroyed, so the layers and work lists are emptied
    // while keep still holds the screen.
    ~ClearRig() {
        env.h.clearLayers();
        env.h.step();
        clearWorkLists();
    }
    static SystemData::cSystemData::LocalParams& params() { return SystemData::cSystemData::instance()->params(); }
    void open() {
        screen->startActionOpen();
        env.stepWhile([this] { return screen->isBusy(); });
    }
};

TEST(SubBossRushClear, TheClearReleasesRowsByStyleAndOnlyANewReleaseShowsTheMessage) {
    constexpr uint32_t kRows01 = (1u << 16) | (1u << 17);
    struct Case {
        uint32_t style;
        uint32_t before;
        uint32_t after;
        bool released;
    };
    // Style s sets bit 13 + s. Every style releases bits 16 and 17, style 1 adds 18, and style 2
    // adds 18 and 19. Bits set earlier are kept: from zero, style 1 gives 0x74000, and after a
    // style 0 clear it adds just bits 14 and 18.
    for (const Case& c : {Case{0, 0, (1u << 13) | kRows01, true},
                          Case{1, 0, (1u << 14) | kRows01 | (1u << 18), true},
                          Case{2, 0, (1u << 15) | kRows01 | (1u << 18) | (1u << 19), true},
                          Case{0, (1u << 13) | kRows01, (1u << 13) | kRows01, false},
                          Case{1, (1u << 13) | kRows01, (1u << 13) | (1u << 14) | kRows01 | (1u << 18), true}}) {
        ClearRig rig(c.style, c.before);
        rig.open();
        EXPECT_TRUE(rig.screen->setUp);
        // The flags are checked before the select action starts, so the release has to be done by
        // the end of the opening.
        EXPECT_EQ(ClearRig::params().flags, c.after) << c.style << " " << c.before;
        EXPECT_EQ(rig.screen->newlyReleased, c.released) << c.style << " " << c.before;
        EXPECT_EQ(ClearRig::params().changed != 0, c.after != c.before);
        rig.screen->startActionSelect();
        // Without a scene there is no jingle to wait for: the screen goes on after its wait.
        const int frames = rig.env.stepWhile([&] { return rig.screen->isBusy() && !rig.screen->message; }, 400);
        EXPECT_GE(frames, 149);
        EXPECT_LE(frames, 152);
        EXPECT_EQ(static_cast<bool>(rig.screen->message), c.released);
        EXPECT_EQ(rig.screen->isBusy(), c.released) << "the message waits for Decide";
        if (c.released) {
            // Twenty frames without input show that the message does not close by itself.
            rig.env.idle(20);
            EXPECT_TRUE(rig.screen->isBusy());
            rig.env.press(menutest::kDecide);
            rig.env.stepWhile([&] { return rig.screen->isBusy(); }, 200);
            EXPECT_FALSE(rig.screen->isBusy());
        }
    }
}

TEST(SubBossRushClear, DecideInTheFirst150FramesDoesNothing) {
    // The flags already hold everything a style 0 clear gives, so no message follows and the run
    // can end without Decide.
    ClearRig rig(0, (1u << 13) | (1u << 16) | (1u << 17));
    rig.open();
    rig.screen->startActionSelect();
    for (int frame = 0; frame < 140; frame += 10) {
        rig.env.press(menutest::kDecide);
        rig.env.idle(8);
        // An assertion, so the loop stops at the first press that ended the run and prints its
        // frame count.
        ASSERT_TRUE(rig.screen->running) << frame;
    }
    rig.env.stepWhile([&] { return rig.screen->isBusy(); }, 100);
    EXPECT_FALSE(rig.screen->running);
}

// The screen holds the pad once, above the message box too: a run that ends gives it back with one
// removal, and so does a run stopped from outside, before the message or while it shows, which
// also ends the message.
TEST(SubBossRushClear, HoweverTheRunEndsThePadGoesBackToTheScreenBelow) {
    // The three ways out: Decide on the message, a stop during the wait, and a stop with the
    // message up.
    enum class End { kDecide, kStoppedWaiting, kStoppedInMessage };
    for (End end : {End::kDecide, End::kStoppedWaiting, End::kStoppedInMessage}) {
        SCOPED_TRACE(int(end));
        // Starting from no flags guarantees something new, and so a message, which two of the
        // three endings depend on.
        ClearRig rig(0, 0);
        cWork::SPtr below(new cWork(0, 0, 0, 0));
        addWorkToList(below.get(), 0);
        rig.open();
        rig.screen->startActionSelect();
        rig.env.idle(2);
        // The work below must have lost the pad at this point, or finding it there at the end
        // would prove nothing.
        ASSERT_FALSE(holdsInputFocus(below.get(), 0));
        if (end == End::kStoppedWaiting) {
            rig.screen->stopCoroutines(1);
        } else {
            rig.env.stepWhile([&] { return !rig.screen->message; }, 400);
            rig.env.idle(20);
            ASSERT_TRUE(rig.screen->message);
            ASSERT_FALSE(holdsInputFocus(below.get(), 0));
            if (end == End::kDecide) {
                rig.env.press(menutest::kDecide);
                rig.env.stepWhile([&] { return rig.screen->isBusy(); }, 200);
            } else {
                rig.screen->stopCoroutines(1);
            }
        }
        // Two frames for the stopped or finished run to be cleaned up before the pad is checked.
        rig.env.idle(2);
        EXPECT_FALSE(rig.screen->running);
        EXPECT_FALSE(rig.screen->message);
        EXPECT_TRUE(holdsInputFocus(below.get(), 0));
    }
}

} // namespace
