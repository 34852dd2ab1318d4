// The final episode's stage select: where the cursor starts, the strip around it, the ends of
// the route, cleared stages and the party at the base camp, the glide of the scroll, the demo
// bit, and the whole run through the screens' protocol with keys.
#include "engine/core/QorHashName.h"
#include "game/app/sGameManager.h"
#include "game/event/EventFunctions.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/menu/MenuLinks.h"
#include "game/menu/cSubStageSelect.h"
#include "tests/game/menu/RouteFixture.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

using menutest::MenuEnvironment;
using routetest::partPlace;
using routetest::partShown;

// The single entry expected from takeSounds after one step along the route; both numbers have to
// match.
constexpr std::pair<uint32_t, uint32_t> kMoveSound{0x8244D607, 0x8003};

// keep is declared after manager and env, so the screen is let go before either of them is
// destroyed.
struct SelectRig {
    MenuEnvironment env;
    std::unique_ptr<sGameManager> manager = std::make_unique<sGameManager>();
    QorTaskNode::SPtr keep;
    cSubStageSelect* screen = nullptr;

    explicit SelectRig(const SubScreen::RouteArgs& args, uint32_t players = 1) {
        routetest::loadRouteData(env);
        // createStageSelect is given just the route arguments. The player count reaches the screen
        // through the live manager, so it has to be set before the screen is made and gets ready.
        manager->localParams->playerCount = players;
        screen = createStageSelect(args);
        keep = screen;
        env.place(screen);
        env.stepWhile([this] { return !screen->ready; });
    }
    // Results are offsets from first, not part numbers: with kFirstMapPart and 8, a 3 in the list
    // means the fourth map is visible.
    std::vector<uint32_t> shown(uint32_t first, uint32_t count) {
        std::vector<uint32_t> out;
        for (uint32_t k = first; k < first + count; ++k) {
            if (partShown(*screen, k)) out.push_back(k - first);
        }
        return out;
    }
    // Sounds from the fade and the start are thrown away at the end, so tests count from the first
    // move.
    void run() {
        screen->fadeIn();
        env.stepWhile([this] { return screen->isFading(); });
        screen->startRun();
        env.idle();
        env.takeSounds();
    }
    void move(float x) {
        env.hold(0, x, 0.0f, 1);
        env.idle();
    }
};

// Episodes count from 0, so 3 is the fourth. characters and cleared are left at their defaults,
// and a test that needs them fills them in on the returned value.
SubScreen::RouteArgs finalEpisode(uint32_t stage) {
    SubScreen::RouteArgs args;
    args.episode = 3;
    args.stage = stage;
    return args;
}

TEST(StageSelect, StageEightStartsOnTheBaseCampOthersOffTheRouteOnMapZero) {
    SelectRig rig(finalEpisode(8));
    cSubStageSelect& s = *rig.screen;
    // Stage 8 is index 7 and sits in slot 4, so the window starts at 7 - 4 = 3 and shows maps 3 to
    // 6. The base camp's icon is found at offset 8, one above the selected index.
    EXPECT_EQ(s.selected, 7);
    EXPECT_EQ(s.windowSlot, 4);
    EXPECT_EQ(rig.shown(cSubRoadMapBase::kFirstMapPart, 8), std::vector<uint32_t>({3, 4, 5, 6}));
    EXPECT_EQ(rig.shown(cSubRoadMapBase::kFirstSmallIconPart, 9), std::vector<uint32_t>({3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(s.getObjSeqLabel(cSubRoadMapBase::kFirstSmallIconPart + 8), hashName("BaseCamp_Flash"));
    EXPECT_EQ(s.getObjSeqLabel(cSubRoadMapBase::kFirstMapIconPart + 8), hashName("BaseCamp_Flash"));
    // These are values off both ends of the route: 0 has no index below it to map to, and 9 is the
    // first past stage 8. Each falls back to index 0 in slot 0.
    for (uint32_t stage : {0u, 9u, 12u, 15u}) {
        SelectRig other(finalEpisode(stage));
        EXPECT_EQ(other.screen->selected, 0) << stage;
        EXPECT_EQ(other.screen->windowSlot, 0) << stage;
    }
}

TEST(StageSelect, TheEndsOfTheRouteNeitherMoveNorSound) {
    for (const auto& [stage, x, expected] : std::vector<std::tuple<uint32_t, float, int32_t>>{
             {8, 1.0f, 7}, {1, -1.0f, 0}}) {
        SelectRig rig(finalEpisode(stage));
        rig.run();
        rig.move(x);
        EXPECT_EQ(rig.screen->selected, expected);
        EXPECT_TRUE(rig.env.takeSounds().empty()) << stage;
    }
    // The counterpart to the silent ends: a step that does move leaves exactly one sound, so the
    // empty lists above are not due to sounds going unrecorded.
    SelectRig rig(finalEpisode(1));
    rig.run();
    rig.move(1.0f);
    EXPECT_EQ(rig.screen->selected, 1);
    EXPECT_EQ(rig.env.takeSounds(), (std::vector<std::pair<uint32_t, uint32_t>>{kMoveSound}));
}

TEST(StageSelect, ClearedStagesShowClearAndSendTheirMemberToTheBaseCamp) {
    SubScreen::RouteArgs args = finalEpisode(1);
    // characters and cleared are indexed by stage number, while the clear, face and frame parts
    // count from 0, so entry 2 shows up at part offset 1 and entry 8 at offset 7.
    args.characters[2] = 4;  // Palvena's stage, cleared
    args.cleared[2] = 1;
    args.characters[3] = 5;  // Orvick's stage, still to do
    args.characters[8] = 2;  // the base camp never shows a face
    SelectRig rig(args);
    cSubStageSelect& s = *rig.screen;
    EXPECT_TRUE(partShown(s, cSubStageSelect::kClearPart + 1));
    EXPECT_FALSE(partShown(s, cSubStageSelect::kFacePart + 1));
    EXPECT_TRUE(partShown(s, cSubStageSelect::kFacePart + 2));
    EXPECT_TRUE(partShown(s, cSubStageSelect::kFaceFramePart + 2));
    EXPECT_FALSE(partShown(s, cSubStageSelect::kFacePart + 7));
    EXPECT_FALSE(partShown(s, cSubStageSelect::kFaceFramePart + 7));
    EXPECT_FALSE(partShown(s, cSubStageSelect::kFirstItemFramePart + 7)) << "no items at the base camp";
    // The cleared stage's member, 4, joins behind an entry already in slot 0. The assertion comes
    // first because campCharacters[1] means nothing with a smaller count. The camp parts are
    // picked by member number, hence the offset 4 below.
    ASSERT_EQ(s.campCount, 2u);
    EXPECT_EQ(s.campCharacters[1], 4u);
    EXPECT_TRUE(partShown(s, cSubStageSelect::kFirstCampCharacterPart + 4));
    EXPECT_FALSE(partShown(s, cSubStageSelect::kFirstCampCharacterPart + 5));
}

TEST(StageSelect, OneOrTwoPlayersStandAtTheBaseCamp) {
    const SubScreen::RouteArgs args = finalEpisode(1);
    {
        SelectRig rig(args, 1);
        EXPECT_FLOAT_EQ(partPlace(*rig.screen, cSubStageSelect::kFirstCampCharacterPart).x, 100.0f);
        EXPECT_FALSE(partShown(*rig.screen, cSubStageSelect::kFirstCampCharacterPart + 7));
    }
    SelectRig rig(args, 2);
    cSubStageSelect& s = *rig.screen;
    // With a second player the first one shifts from x 100 to 92 to make room, and the partner
    // stands one camp step to the right.
    EXPECT_FLOAT_EQ(partPlace(s, cSubStageSelect::kFirstCampCharacterPart).x, 92.0f);
    const QorMatrix* kessrane = s.getObjSeqParams(cSubStageSelect::kFirstCampCharacterPart + 7);
    ASSERT_NE(kessrane, nullptr);
    EXPECT_FLOAT_EQ(kessrane->m[3][0], 92.0f + routetest::kCampStep);
    // A scale of -1 on the x axis turns the figure to face the other way; m[3][0] above is its x
    // position.
    EXPECT_FLOAT_EQ(kessrane->m[0][0], -1.0f) << "mirrored";
    EXPECT_TRUE(partShown(s, cSubStageSelect::kFirstCampCharacterPart + 7));
}

TEST(StageSelect, TheScrollGlidesASixteenthOfTheGapEachFrame) {
    SelectRig rig(finalEpisode(1));
    rig.run();
    const float start = rig.screen->scroll.x;
    // hold is called directly because move() adds an idle frame, and that frame would already take
    // a second glide step.
    rig.env.hold(0, 1.0f, 0.0f, 1);
    const float target = rig.screen->scrollTarget.x;
    EXPECT_FLOAT_EQ(target - start, routetest::kAnchorStep);
    const float first = rig.screen->scroll.x;
    EXPECT_FLOAT_EQ(first, start + (target - start) / 16.0f);
    rig.env.idle();
    // Each step is measured from the gap that remains, so the glide slows down: a gap of 160 moves
    // by 10 and then by 150 / 16 = 9.375.
    EXPECT_FLOAT_EQ(rig.screen->scroll.x, first + (target - first) / 16.0f);
}

TEST(StageSelect, TheProtocolRunsWithTheDemoBitClearAndHandsTheChoiceBack) {
    SelectRig rig(finalEpisode(2));
    cMenuSubScreens menus;
    cSubStageSelect* s = rig.screen;
    EXPECT_EQ(SubScreen::word(s, SubScreen::kRouteReady), 1);
    // The bit is set beforehand so the test can see the run clear it and put it back when it ends.
    gPlayerInputBlock |= kGameFlowDemo;
    SubScreen::start(s, SubScreen::kFadeIn);
    rig.env.stepWhile([&] { return SubScreen::isBusy(s); });
    SubScreen::start(s, SubScreen::kRun);
    rig.env.idle();
    EXPECT_EQ(SubScreen::word(s, SubScreen::kRouteRunning), 1);
    EXPECT_EQ(gPlayerInputBlock & kGameFlowDemo, 0u);
    rig.move(1.0f);
    rig.env.press(menutest::kDecide);
    rig.env.stepWhile([&] { return SubScreen::word(s, SubScreen::kRouteRunning) != 0; });
    EXPECT_NE(gPlayerInputBlock & kGameFlowDemo, 0u);
    SubScreen::start(s, SubScreen::kFadeOut);
    rig.env.stepWhile([&] { return SubScreen::isBusy(s); });
    EXPECT_EQ(SubScreen::word(s, SubScreen::kRouteChosen), 1);
    // Stage 2 starts at index 1 and the one move right makes it 2. The choice is still readable
    // after the fade-out.
    EXPECT_EQ(SubScreen::word(s, SubScreen::kRouteSelected), 2);
    // The block word is global, so the bit left set by the run would otherwise carry over into
    // later tests in the same process.
    gPlayerInputBlock = 0;
}

} // namespace
