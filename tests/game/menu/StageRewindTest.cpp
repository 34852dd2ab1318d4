// Stage rewind: the strip and its arrows by the stages reached, moving along them, the faces of
// the first episode, the questions, the second episode's last stage, the run's flag, and the
// counts and stages a save can hold that have no place on the strip.
#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/app/GameDataLinks.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/hud/cTextSprite.h"
#include "game/menu/MenuLinks.h"
#include "game/menu/cSubStageRewind.h"
#include "tests/game/menu/RouteFixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <vector>

namespace {

using menutest::MenuEnvironment;
using routetest::partShown;

constexpr uint32_t kLeft = cSubStageRewind::kLeftArrowPart;
constexpr uint32_t kRight = cSubStageRewind::kRightArrowPart;

// Episodes count from 0 and stages from 1, so rewindArgs(0, 3, 3) is the first episode at its
// third stage with three reached. The other RouteArgs fields keep their defaults.
SubScreen::RouteArgs rewindArgs(uint32_t episode, uint32_t stage, uint32_t reached) {
    SubScreen::RouteArgs args;
    args.episode = episode;
    args.stage = stage;
    args.reachedCount = reached;
    return args;
}

// Members are destroyed in reverse order, so keep lets go of the screen while env still exists.
// The plain pointer screen stays usable because keep holds the same object.
struct RewindRig {
    MenuEnvironment env;
    QorTaskNode::SPtr keep;
    cSubStageRewind* screen = nullptr;

    // On return the screen is ready but not opened. lastMap, selected and the stage name are
    // already settled by then, so a test can check them without calling run().
    explicit RewindRig(const SubScreen::RouteArgs& args) {
        routetest::loadRouteData(env);
        screen = createStageRewind(args);
        keep = screen;
        env.place(screen);
        env.stepWhile([this] { return !screen->ready; });
    }
    // The last takeSounds drops what was heard during the opening, so a later takeSounds holds
    // just what the test itself caused.
    void run() {
        screen->open();
        env.stepWhile([this] { return screen->isBusy(); });
        screen->startRun();
        env.idle();
        env.takeSounds();
    }
    // One frame of stick followed by a neutral one, so calls in a row count as separate presses.
    void move(float x) {
        env.hold(0, x, 0.0f, 1);
        env.idle();
    }
    // Returns map indices from 0 in rising order, not part numbers, so one comparison covers both
    // the maps that must show and those that must not.
    std::vector<uint32_t> shownMaps() {
        std::vector<uint32_t> out;
        for (uint32_t m = 0; m < 8; ++m) {
            if (partShown(*screen, cSubStageRewind::kFirstMapPart + m)) out.push_back(m);
        }
        return out;
    }
};

TEST(StageRewind, TheStripAndArrowsFollowTheStagesReached) {
    {
        // Three reached stages make map 2 the last (3 - 1), and three maps fit in the window of
        // four, so neither side has anything to scroll to.
        RewindRig rig(rewindArgs(0, 3, 3));
        rig.run();
        EXPECT_EQ(rig.screen->lastMap, 2u);
        EXPECT_EQ(rig.shownMaps(), std::vector<uint32_t>({0, 1, 2}));
        EXPECT_FALSE(partShown(*rig.screen, kLeft));
        EXPECT_FALSE(partShown(*rig.screen, kRight));
    }
    // Stage 4 is map 3 and sits in the window's last slot, 3, so the window starts at map 3 - 3 =
    // 0. Maps 4 to 7 lie beyond it, hence the right arrow alone.
    RewindRig rig(rewindArgs(2, 4, 8));
    rig.run();
    EXPECT_EQ(rig.screen->selected, 3);
    EXPECT_EQ(rig.screen->windowSlot, 3);
    EXPECT_EQ(rig.shownMaps(), std::vector<uint32_t>({0, 1, 2, 3}));
    EXPECT_FALSE(partShown(*rig.screen, kLeft));
    EXPECT_TRUE(partShown(*rig.screen, kRight));
    // From the last slot the strip scrolls under the cursor: selected becomes 4, the slot stays 3,
    // and the window now starts at 4 - 3 = 1.
    rig.move(1.0f);
    EXPECT_EQ(rig.screen->selected, 4);
    EXPECT_EQ(rig.screen->windowSlot, 3);
    EXPECT_EQ(rig.shownMaps(), std::vector<uint32_t>({1, 2, 3, 4}));
    EXPECT_TRUE(partShown(*rig.screen, kLeft));
    EXPECT_EQ(rig.screen->getObjSeqLabel(cSubStageRewind::kFirstMapPart + 4), hashName("Map05_Flash"));
}

TEST(StageRewind, LeftAtTheFirstStageIsSilentAndTheRunSetsItsFlag) {
    MenuEnvironment* env = nullptr;
    RewindRig rig(rewindArgs(0, 1, 5));
    env = &rig.env;
    GameData::cCurrentSlotLinks slotLinks;
    // The screen is already ready here and the flag is still clear, which pins the setting of it
    // to run().
    EXPECT_FALSE(GameData::getCurrentGameData()->isFlagSet(32));
    rig.run();
    EXPECT_TRUE(GameData::getCurrentGameData()->isFlagSet(32));
    rig.move(-1.0f);
    EXPECT_EQ(rig.screen->selected, 0);
    EXPECT_TRUE(env->takeSounds().empty());
}

TEST(StageRewind, FirstEpisodeFacesTurnFromQuestionMarksAsTheSelectionReachesThem) {
    RewindRig rig(rewindArgs(0, 1, 4));
    rig.run();
    const uint32_t palvena = cSubStageRewind::cellPart(2, 1);
    const uint32_t orvick = cSubStageRewind::cellPart(2, 2);
    // Four stages are reached, yet the face is still a question mark: it turns with the selection,
    // now 0, and not with the reached count.
    EXPECT_EQ(rig.screen->getObjSeqLabel(palvena), hashName("Face_Question"));
    rig.move(1.0f);
    EXPECT_EQ(rig.screen->getObjSeqLabel(palvena), hashName("Face_Palvena"));
    EXPECT_EQ(rig.screen->getObjSeqLabel(orvick), hashName("Face_Question"));
    rig.move(1.0f);
    EXPECT_EQ(rig.screen->getObjSeqLabel(orvick), hashName("Face_Orvick"));
    EXPECT_TRUE(partShown(*rig.screen, cSubStageRewind::cellPart(1, 1)));
    RewindRig other(rewindArgs(1, 1, 4));
    EXPECT_FALSE(partShown(*other.screen, cSubStageRewind::cellPart(2, 1))) << "faces only in the first episode";
}

TEST(StageRewind, TheQuestionStartsOnNoAndTheCurrentStageAsksItsOwn) {
    RewindRig rig(rewindArgs(0, 2, 4));
    rig.run();
    // Stage 2 is map 1, where the selection starts, so this Decide asks about the current stage.
    // Map 0, chosen further down, gets the general question.
    rig.env.press(menutest::kDecide);
    EXPECT_STREQ(rig.screen->questionKey, "CURRENT_CHECK_MESSAGE");
    rig.env.idle(30);
    rig.env.press(menutest::kDecide);
    rig.env.idle(30);
    EXPECT_TRUE(rig.screen->running) << "No keeps the screen running";
    EXPECT_FALSE(rig.screen->chosen);
    rig.move(-1.0f);
    rig.env.press(menutest::kDecide);
    EXPECT_STREQ(rig.screen->questionKey, "CHECK_MESSAGE");
    rig.env.idle(30);
    // The question opens on No, so one step left is needed before Decide means yes.
    rig.move(-1.0f);
    rig.env.press(menutest::kDecide);
    rig.env.stepWhile([&] { return rig.screen->running; }, 120);
    EXPECT_FALSE(rig.screen->running);
    EXPECT_TRUE(rig.screen->chosen);
    EXPECT_EQ(rig.screen->selected, 0);
}

TEST(StageRewind, CancelLeavesWithoutAChoiceThroughTheProtocol) {
    RewindRig rig(rewindArgs(0, 2, 4));
    cMenuSubScreens menus;
    cSubWork* s = rig.screen;
    EXPECT_EQ(SubScreen::word(s, SubScreen::kRouteReady), 1);
    SubScreen::start(s, SubScreen::kFadeIn);
    rig.env.stepWhile([&] { return SubScreen::isBusy(s); });
    SubScreen::start(s, SubScreen::kRun);
    rig.env.idle();
    rig.env.press(menutest::kCancel);
    rig.env.stepWhile([&] { return SubScreen::word(s, SubScreen::kRouteRunning) != 0; }, 30);
    EXPECT_EQ(SubScreen::word(s, SubScreen::kRouteRunning), 0);
    SubScreen::start(s, SubScreen::kFadeOut);
    rig.env.stepWhile([&] { return SubScreen::isBusy(s); });
    EXPECT_EQ(SubScreen::word(s, SubScreen::kRouteChosen), 0);
}

TEST(StageRewind, ARunStoppedFromOutsideEndsItsQuestionAndGivesThePadBack) {
    RewindRig rig(rewindArgs(0, 2, 4));
    rig.run();
    // Without this the later check that running is false would also pass for a run that had not
    // started.
    ASSERT_TRUE(rig.screen->running);
    rig.screen->stopCoroutines(cSubStageRewind::kGroupScreen);
    rig.env.idle();
    EXPECT_FALSE(rig.screen->running) << "the scene waiting on it goes on";
    EXPECT_FALSE(holdsInputFocus(rig.screen, 0));
}

TEST(StageRewind, TheStageNameKeepsItsTintThroughItsFade) {
    RewindRig rig(rewindArgs(0, 2, 4));
    rig.run();
    auto* name = dynamic_cast<cTextSprite*>(rig.screen->stageNameWork->getTextSprite(0));
    ASSERT_TRUE(name != nullptr && name->textSprite);
    // What the glyphs draw in: the text's own colour under its part's faded colour.
    const QorColor4& own = name->textSprite->style.color;
    const QorColor4& faded = name->modColor;
    // The product is checked and not either factor, so the tint may sit in the text's own colour
    // or in the part's; a fade that overwrote it would change the product.
    EXPECT_NEAR(own.r * faded.r, 0.549f, 1e-4f);
    EXPECT_NEAR(own.g * faded.g, 0.443f, 1e-4f);
    EXPECT_NEAR(own.b * faded.b, 0.0f, 1e-4f);
}

TEST(StageRewind, TheSecondEpisodesLastMapIsNamedAsStageNine) {
    // Stage 9 would be index 8, one past the eight maps, yet here it selects the last map, 7.
    // Stages 11 and 13 in the next test fall back to map 0 instead.
    RewindRig rig(rewindArgs(1, 9, 9));
    EXPECT_EQ(rig.screen->selected, 7);
    EXPECT_EQ(rig.screen->stageNameShown, "STAGE8 NINE");
}

// A save may hold a reached count of 0 or 10 and a current stage of 10-13: the strip keeps to
// the eight maps, and no map label lands on a grid cell.
TEST(StageRewind, CountsAndStagesOffTheStripStayOnIt) {
    struct Case {
        uint32_t stage;
        uint32_t reached;
        uint32_t lastMap;
        int32_t selected;
    };
    // The last map is the reached count less one, kept within 0 to 7: 10 gives 7, and 0 gives 0
    // without wrapping below zero. A stage past the last map is pulled back to it, as stage 5 with
    // two reached selects map 1, while stages 11 and 13 select map 0.
    for (const Case& c : {Case{11, 10, 7, 0}, Case{3, 0, 0, 0}, Case{13, 9, 7, 0}, Case{5, 2, 1, 1}}) {
        RewindRig rig(rewindArgs(0, c.stage, c.reached));
        EXPECT_EQ(rig.screen->lastMap, c.lastMap) << c.stage << " " << c.reached;
        EXPECT_EQ(rig.screen->selected, c.selected) << c.stage << " " << c.reached;
        rig.run();
        // Nine steps are more than the seven from map 0 to map 7, so the surplus presses also show
        // that the selection stops at the last map and does not wrap.
        for (int k = 0; k < 9; ++k) rig.move(1.0f);
        EXPECT_EQ(rig.screen->selected, int32_t(c.lastMap));
        // Each of these parts is held against the plain and the flashing label of all eight maps,
        // after the strip has been scrolled as far as it goes.
        for (uint32_t k = 9; k <= 12; ++k) {
            const uint32_t label = rig.screen->getObjSeqLabel(k);
            for (int m = 1; m <= 8; ++m) {
                char name[32];
                std::snprintf(name, sizeof name, "Map%02d_Flash", m);
                EXPECT_NE(label, hashName(name)) << k;
                std::snprintf(name, sizeof name, "Map%02d", m);
                EXPECT_NE(label, hashName(name)) << k;
            }
        }
        for (uint32_t m = 0; m < 8; ++m) {
            if (partShown(*rig.screen, cSubStageRewind::kFirstMapPart + m)) { EXPECT_LE(m, c.lastMap); }
        }
    }
}

} // namespace
