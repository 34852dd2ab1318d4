// The title menu in the object harness: the opening and its jingles, the prompt, the five items
// with their held-direction repeat and their sounds, and player 2's input ignored.
#include "game/framework/talk/cTextPart.h"
#include "game/menu/SubTitle.h"
#include "tests/game/menu/MenuFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace subtitletest {

using menutest::MenuEnvironment;
using SubTitle::cSubTitle;

constexpr std::pair<uint32_t, uint32_t> kFirstJingle{0x256E275E, 0x8001};
constexpr std::pair<uint32_t, uint32_t> kSecondJingle{0x9B50C990, 0x8001};
constexpr std::pair<uint32_t, uint32_t> kDecideSound{0x996BD611, 0x8003};
constexpr std::pair<uint32_t, uint32_t> kCursorSound{0x8244D607, 0x8003};

// The whole pair has to match: a cue played with a different second word is not counted as that
// sound.
bool contains(const std::vector<std::pair<uint32_t, uint32_t>>& sounds, std::pair<uint32_t, uint32_t> s) {
    return std::find(sounds.begin(), sounds.end(), s) != sounds.end();
}

// The members are destroyed in reverse order, so `keep` lets go of the menu while the environment
// it was placed in still exists. `menu` is only the typed view of the same object and owns
// nothing.
struct TitleRig {
    MenuEnvironment env;
    cSubTitle::SPtr keep;
    cSubTitle* menu = nullptr;
    TitleRig() {
        menu = new cSubTitle();
        keep = menu;
        env.place(menu);
    }
    bool textShown(uint32_t key) { return menu->getTextSprite(key)->textParams().visible != 0; }
    void open() {
        menu->startActionOpen();
        env.stepWhile([this] { return menu->isBusy(); });
    }
    // Opens, starts the choice and answers the prompt.
    void toItems() {
        // The opening has to end before the choice starts, and the two idle frames bring the
        // prompt up before the button answers it. The closing takeSounds empties the record, so a
        // test that starts here sees only the sounds it causes itself.
        open();
        menu->startActionSelect();
        env.idle(2);
        env.press(menutest::kDecide);
        env.idle(1);
        env.takeSounds();
    }
};

TEST(SubTitle, TheOpeningWaitsThenPlaysTheJinglesUnlessAButtonEndsTheFade) {
    struct Case {
        int pressAt;  // frames after the start; 0 for none
        bool second;
    };
    // The loop counts frames from 1, so 0 never matches and no button is pressed. The second
    // jingle is due at 16 + 172 = 188: a press at 60 falls before it and cuts it, a press at 200
    // comes too late to do so.
    for (const Case& c : {Case{0, true}, Case{60, false}, Case{200, true}}) {
        TitleRig rig;
        rig.menu->startActionOpen();
        std::vector<int> firstAt, secondAt;
        // The bound of 400 turns an opening that never ends into a failed isBusy check below
        // instead of an endless loop.
        for (int frame = 1; frame <= 400 && rig.menu->isBusy(); ++frame) {
            if (frame == c.pressAt) {
                rig.env.press(menutest::kCancel);
                // A press is counted as two frames, so the counter moves on once more here;
                // without it the frames recorded after the press would be one too low.
                ++frame;
            } else {
                rig.env.idle();
            }
            const auto sounds = rig.env.takeSounds();
            if (contains(sounds, kFirstJingle)) firstAt.push_back(frame);
            if (contains(sounds, kSecondJingle)) secondAt.push_back(frame);
        }
        EXPECT_FALSE(rig.menu->isBusy()) << c.pressAt;
        // This one is an ASSERT because the next line reads the first entry, which an empty list
        // does not have.
        ASSERT_EQ(firstAt.size(), 1u) << c.pressAt;
        EXPECT_EQ(firstAt[0], 16) << "15 frames of wait, then the jingle";
        EXPECT_EQ(secondAt.size(), c.second ? 1u : 0u) << c.pressAt;
        if (c.second) { EXPECT_EQ(secondAt[0], firstAt[0] + 172) << c.pressAt; }
        EXPECT_TRUE(rig.textShown(cSubTitle::kCopyrightText));
        EXPECT_TRUE(rig.textShown(cSubTitle::kVersionText));
    }
}

TEST(SubTitle, ThePromptBlinksUntilAnyButtonThenTheMenuStartsOnGameStart) {
    TitleRig rig;
    rig.open();
    rig.menu->startActionSelect();
    std::vector<bool> shown;
    // Entry n holds the state after step n + 1. The edges checked below, at 19 and 39, lie 20
    // apart; carried on, they fall at 59 and 79, so the 81 steps stop early in a lit phase. The
    // prompt found hidden after the press is therefore hidden by the answer and not by the blink.
    for (int frame = 0; frame < 81; ++frame) {
        rig.env.idle();
        shown.push_back(rig.textShown(cSubTitle::kPromptText));
    }
    // On for 20 frames, off for 20.
    for (int frame : {0, 18}) EXPECT_TRUE(shown[frame]) << frame;
    for (int frame : {19, 38}) EXPECT_FALSE(shown[frame]) << frame;
    EXPECT_TRUE(shown[39]);
    rig.env.takeSounds();
    rig.env.press(3);
    EXPECT_TRUE(contains(rig.env.takeSounds(), kDecideSound));
    rig.env.idle();
    EXPECT_FALSE(rig.textShown(cSubTitle::kPromptText));
    EXPECT_EQ(rig.menu->cursor, 0u);
    EXPECT_FALSE(rig.textShown(cSubTitle::kAboveText)) << "nothing above the first item";
    EXPECT_TRUE(rig.textShown(cSubTitle::kCurrentText));
    EXPECT_FALSE(rig.menu->isObjSeqVisible(cSubTitle::kUpArrowPart));
    EXPECT_TRUE(rig.menu->isObjSeqVisible(cSubTitle::kDownArrowPart));
    HudSizeFitCursor::cBody* frame = rig.menu->cursorWidget.get();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->visible, 1);
    const float startWidth = frame->width;
    EXPECT_GT(startWidth, 0.0f) << "fitted to GAME START";
    rig.env.hold(0, 0.0f, -1.0f, 1);
    rig.env.idle();
    EXPECT_NE(frame->width, startWidth) << "fitted to OPTIONS";
    rig.env.press(menutest::kDecide);
    EXPECT_TRUE(rig.menu->isBusy()) << "the frame's decide animation runs first";
    rig.env.stepWhile([&] { return rig.menu->isBusy(); });
    EXPECT_EQ(frame->visible, 0);
    // The cursor stood on index 1, yet the result is 2: a result is the item's value and not its
    // position in the list.
    EXPECT_EQ(rig.menu->result, 2u);
}

TEST(SubTitle, AHeldDirectionRepeatsAfterThirtyFramesThenEverySixAndStopsSilentlyAtTheEnds) {
    TitleRig rig;
    rig.toItems();
    std::vector<int> movedAt;
    uint32_t last = rig.menu->cursor;
    // Each pass adds one frame of the same direction with no idle frame between, which the menu
    // takes as one hold of 60 frames. Taking the sounds in every pass ties each of them to the
    // frame of its move.
    for (int frame = 0; frame < 60; ++frame) {
        rig.env.hold(0, 0.0f, -1.0f, 1);
        const auto sounds = rig.env.takeSounds();
        if (rig.menu->cursor != last) {
            movedAt.push_back(frame);
            EXPECT_TRUE(contains(sounds, kCursorSound)) << frame;
        } else {
            EXPECT_TRUE(sounds.empty()) << frame << ": a blocked move is silent";
        }
        last = rig.menu->cursor;
    }
    // The cursor goes 0 to 1 at once, then to 2, 3 and 4 at frames 30, 36 and 42. The repeats due
    // at 48 and 54 find no further item, so they neither move nor sound.
    EXPECT_EQ(movedAt, (std::vector<int>{0, 30, 36, 42})) << "then QUIT GAME stops it";
    EXPECT_EQ(rig.menu->cursor, 4u);
    rig.env.idle(10);
    EXPECT_FALSE(rig.textShown(cSubTitle::kBelowText)) << "nothing below the last item";
    EXPECT_TRUE(rig.menu->isObjSeqVisible(cSubTitle::kUpArrowPart));
    EXPECT_FALSE(rig.menu->isObjSeqVisible(cSubTitle::kDownArrowPart));
    // With the same timing the four moves back up are done by frame 42, so 50 frames are enough to
    // reach the first item.
    for (int frame = 0; frame < 50; ++frame) rig.env.hold(0, 0.0f, 1.0f, 1);
    EXPECT_EQ(rig.menu->cursor, 0u);
}

TEST(SubTitle, AnArrowShownAgainWhileItsPushStillPlaysStaysShown) {
    TitleRig rig;
    rig.toItems();
    rig.env.hold(0, 0.0f, -1.0f, 1);
    rig.env.idle(10);
    ASSERT_EQ(rig.menu->cursor, 1u);
    // Up to the first item (the up arrow's push will hide it), then at once down again.
    rig.env.hold(0, 0.0f, 1.0f, 1);
    rig.env.idle();
    rig.env.hold(0, 0.0f, -1.0f, 1);
    ASSERT_EQ(rig.menu->cursor, 1u);
    // The wait lets the earlier push run out. If its end still hid the arrow, the check below
    // would catch it, while a check made at once would not.
    rig.env.idle(10);
    EXPECT_TRUE(rig.menu->isObjSeqVisible(cSubTitle::kUpArrowPart)) << "an item above the cursor";
    EXPECT_TRUE(rig.menu->isObjSeqVisible(cSubTitle::kDownArrowPart));
}

TEST(SubTitle, EachItemDecidesItsValueWithItsSounds) {
    const uint32_t values[5] = {0, 2, 3, 4, 5};
    for (uint32_t index = 0; index < 5; ++index) {
        TitleRig rig;
        rig.toItems();
        // The idle frame after each hold releases the direction, so every pass is a fresh press
        // that moves exactly one item. Held without a break, the cursor would wait 30 frames
        // before its second move.
        for (uint32_t k = 0; k < index; ++k) {
            rig.env.hold(0, 0.0f, -1.0f, 1);
            rig.env.idle();
        }
        // The cursor sounds of the way down are dropped here, because the lists below are compared
        // whole, in order and with nothing extra.
        rig.env.takeSounds();
        rig.env.press(menutest::kDecide);
        rig.env.stepWhile([&] { return rig.menu->isBusy(); });
        EXPECT_EQ(rig.menu->result, values[index]) << index;
        const auto sounds = rig.env.takeSounds();
        if (index == 0) {
            EXPECT_EQ(sounds, (std::vector<std::pair<uint32_t, uint32_t>>{{0xC6BC842F, 0x8003}, {0xC6BBFB0A, 0x8001}}));
        } else {
            EXPECT_EQ(sounds, (std::vector<std::pair<uint32_t, uint32_t>>{kDecideSound})) << index;
        }
    }
}

TEST(SubTitle, PlayerTwoNeitherAnswersNorMoves) {
    TitleRig rig;
    rig.open();
    rig.menu->startActionSelect();
    rig.env.idle(2);
    // The last argument picks the pad. Player 2 is tried twice: here against the prompt, and below
    // against the items once player 1 has answered, where neither the direction nor the button may
    // change cursor or result.
    rig.env.press(menutest::kDecide, 1);
    rig.env.idle(2);
    EXPECT_TRUE(rig.menu->isBusy());
    rig.env.press(menutest::kDecide);
    rig.env.idle(1);
    rig.env.hold(0, 0.0f, -1.0f, 3, 1);
    rig.env.press(menutest::kDecide, 1);
    rig.env.idle(2);
    EXPECT_EQ(rig.menu->cursor, 0u);
    EXPECT_TRUE(rig.menu->isBusy());
    EXPECT_EQ(rig.menu->result, cSubTitle::kNoChoice);
}

} // namespace
