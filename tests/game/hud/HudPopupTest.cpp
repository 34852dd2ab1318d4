// The pop-ups through their owners' protocol (open, poll busy, select, poll, close, read): the
// yes/no box and its input focus, and the selectors' enabling, wrapping, scrolling and rows.
#include "game/hud/popup/HudPopupSelect.h"
#include "game/hud/popup/HudPopupYesNo.h"

#include "engine/core/QorHashName.h"
#include "game/framework/helpers/InputFocus.h"
#include "game/hud/HudParts.h"
#include "tests/game/hud/HudFixture.h"
#include "tests/support/game/cScriptedPad.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace hudpopuptest {

using HudPopup::cBase;

// Button numbers 8 and 9 as pad masks. The focus checks below pass the plain number 8 for the same
// decide button.
constexpr uint32_t kDecide = cScriptedPad::bit(8);
constexpr uint32_t kCancel = cScriptedPad::bit(9);

// Fixture that plays the owner of a pop-up: it drives a scripted pad, steps the frames and keeps a
// plain work below the pop-up to show who has the input focus.
class PopupTest : public testing::Test {
protected:
    // The pad writes to the input state inside env, so env must be declared before pad.
    PopupTest() : pad(env.h.links.input[0]) {
        env.useSlot();
        env.h.links.hasInputManager = true;
        env.tables.push_back(hudtest::makeTextTable(
            "CommonText.ttb", {{"POPUP_YES", {{"ja", "YES"}}}, {"POPUP_NO", {{"ja", "NO"}}}, {"ASK", {{"ja", "SURE?"}}}}));
        // Stands for the menu under the pop-up. It enters the work list first, so a pop-up opened
        // later takes the focus from it.
        menu = new cWork(0, 0, 0, 0);
        env.h.addToLayer(menu, 4);
        addWorkToList(menu, 0);
    }
    // The work lists live outside the fixture. They are emptied before the members are destroyed,
    // so no entry for a dead work reaches the next test.
    ~PopupTest() override { clearWorkLists(); }

    template <class T>
    T* add(T* popup) {
        env.h.addToLayer(popup, 5);
        return popup;
    }
    // One frame of input. The pad has to be applied before the step, or the widgets would see the
    // state of the frame before. Without arguments the buttons and stick are released.
    void frame(uint32_t buttons = 0, float x = 0.0f, float y = 0.0f) {
        pad.hold(buttons, x, y);
        pad.apply();
        env.h.step();
    }
    // A press is one frame held and one released, so that two presses in a row count as two
    // triggers.
    void press(uint32_t buttons, float x = 0.0f, float y = 0.0f) {
        frame(buttons, x, y);
        frame();
    }
    // Returns the number of frames stepped, 0 if the pop-up is already idle. A pop-up that never
    // settles gives the limit instead of hanging the test.
    int framesWhileBusy(const cBase& popup, int limit = 300) {
        int n = 0;
        while (popup.isBusy() && n < limit) {
            frame();
            ++n;
        }
        return n;
    }
    size_t soundCount(uint32_t cue) const {
        const auto& s = env.h.links.sounds;
        return size_t(std::count_if(s.begin(), s.end(), [cue](const auto& e) { return e.cue == cue; }));
    }
    // Row 3 of the matrix holds the translation. A missing matrix gives a value that no expected
    // height matches, so the check fails without a null access.
    static float translationY(const QorMatrix* m) { return m != nullptr ? m->m[3][1] : -9999.0f; }

    hudtest::HudEnvironment env;
    cScriptedPad pad;
    cWork* menu = nullptr;
};

TEST_F(PopupTest, TheYesNoBoxIsBusyThroughItsOpeningAndTheMenuBelowHearsNothingUntilItCloses) {
    auto* box = add(new HudPopup::cYesNo(cBase::kStyleYesNo, 4, 0));
    box->setMessageText("CommonText.ttb", "ASK");
    box->setItemText(0, "CommonText.ttb", "POPUP_YES");
    box->setItemText(1, "CommonText.ttb", "POPUP_NO");
    EXPECT_EQ(box->visible, 0);
    box->open();
    EXPECT_TRUE(box->isBusy());
    frame(kDecide);
    EXPECT_FALSE(isButtonTriggeredForWork(menu, 8, 0)) << "the box holds the focus from its opening";
    // The frame stepped above with decide held already belongs to the opening, hence the added
    // one.
    const int opening = framesWhileBusy(*box) + 1;
    EXPECT_GE(opening, int(hudtest::kInOutLength));
    EXPECT_LE(opening, int(hudtest::kInOutLength) + 2);
    EXPECT_EQ(box->result, cBase::kUnanswered) << "no answer before select";
    EXPECT_EQ(soundCount(HudParts::kOpenCue), 1u);

    box->select(1);
    frame();
    // Item i is drawn by part 38 + i, so choosing answer 1 lights part 39 and leaves part 38 off.
    EXPECT_EQ(box->getObjSeqLabel(39), hashName("Window_YesNo_On"));
    EXPECT_EQ(box->getObjSeqLabel(38), hashName("Window_YesNo_Off"));
    press(kDecide);
    // An answer ends the busy state but does not hide the box. The owner reads the result and then
    // calls close(), which is busy again for its own animation.
    EXPECT_FALSE(box->isBusy());
    EXPECT_EQ(box->result, cBase::kDecided);
    EXPECT_EQ(box->cursor, 1) << "decided on the second answer";
    EXPECT_EQ(soundCount(HudParts::kDecideCue), 1u);

    box->close();
    EXPECT_GT(framesWhileBusy(*box), 0);
    EXPECT_EQ(box->visible, 0);
    // The pad is applied without a step, so the menu is asked about a fresh trigger. The button
    // was released in the frames before.
    pad.hold(kDecide);
    pad.apply();
    EXPECT_TRUE(isButtonTriggeredForWork(menu, 8, 0)) << "the focus is back with the menu";
}

TEST_F(PopupTest, AnOwnerThatEndsAnOpenBoxGivesTheMenuItsButtonsBack) {
    // A weak pointer, because the box is destroyed during the test and must be seen to become
    // null.
    QorTWeakPointer<HudPopup::cYesNo> box = add(new HudPopup::cYesNo(cBase::kStyleYesNo, 4, 0));
    box.get()->open();
    framesWhileBusy(*box.get());
    // The box is ended without close(), so giving back the focus has to happen as the work itself
    // goes away.
    box.get()->requestEnd();
    frame();
    frame();
    ASSERT_EQ(box.get(), nullptr);
    pad.hold(kDecide);
    pad.apply();
    EXPECT_TRUE(isButtonTriggeredForWork(menu, 8, 0));
}

TEST_F(PopupTest, HoldingASideTogglesAtOnceThenEverySixFramesAfterThirty) {
    auto* box = add(new HudPopup::cYesNo(cBase::kStyleYesNo, 4, 0));
    box->open();
    framesWhileBusy(*box);
    box->select(0);
    std::vector<int> toggles;
    int32_t last = box->cursor;
    for (int f = 0; f < 50; ++f) {
        frame(0, 1.0f);
        if (box->cursor != last) toggles.push_back(f);
        last = box->cursor;
    }
    // The first toggle comes at once, the repeat starts after 30 frames and then runs every 6; the
    // next would be at 54, past the loop. With two answers, holding one side goes back and forth.
    EXPECT_EQ(toggles, (std::vector<int>{0, 30, 36, 42, 48}));
    EXPECT_EQ(soundCount(HudParts::kMoveCue), toggles.size());
    press(kCancel);
    EXPECT_EQ(box->result, cBase::kCancelled);
}

TEST_F(PopupTest, DecideOnADisabledItemOnlySoundsTheErrorAndCursorsOutsideTheByteNeverDecide) {
    struct Case {
        int32_t startCursor;
        bool enabled;
        bool decides;
    };
    // The last two rows have all eight items enabled, so it is the cursor outside 0 to 7 that
    // blocks the decision and not a disabled item.
    const Case cases[] = {{2, false, false}, {2, true, true}, {-3, true, false}, {9, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.startCursor);
        env.h.links.sounds.clear();
        auto* list = add(new HudPopup::cEpisodeSelect(21, 0));
        // Disables at most the item under the cursor. With the other items enabled, a refusal can
        // only come from that one.
        for (int32_t i = 0; i < 8; ++i) list->setItemEnabled(i, c.enabled || i != c.startCursor);
        list->open();
        framesWhileBusy(*list);
        list->select(c.startCursor);
        press(kDecide);
        // A refused decide leaves the list busy and unanswered, so the owner goes on polling.
        EXPECT_EQ(list->isBusy(), !c.decides);
        EXPECT_EQ(list->result, c.decides ? cBase::kDecided : cBase::kUnanswered);
        EXPECT_EQ(soundCount(HudParts::kErrorCue), c.decides ? 0u : 1u);
        press(kCancel);
        EXPECT_FALSE(list->isBusy()) << "cancel answers whatever is enabled";
        env.h.clearLayers();
        env.h.step();
        // Removes the fixture's menu from the list as well, which is fine here because this test
        // never asks about its focus.
        clearWorkLists();
    }
}

TEST_F(PopupTest, UpOnTheFirstItemOfAListWrapsToTheLast) {
    auto* list = add(new HudPopup::cKessrinTypeSelect(21, 0));
    list->open();
    framesWhileBusy(*list);
    list->select(0);
    // A positive stick y means up. From item 0 it wraps to 2, the last of three, and down from
    // there wraps back to 0.
    press(0, 0.0f, 1.0f);
    EXPECT_EQ(list->cursor, 2);
    press(0, 0.0f, -1.0f);
    EXPECT_EQ(list->cursor, 0);
    EXPECT_EQ(soundCount(HudParts::kMoveCue), 2u);
}

TEST_F(PopupTest, TheEpisodeSelectsFifthItemAndItsCursorSitHalfARowFurther) {
    auto* list = add(new HudPopup::cEpisodeSelect(21, 0));
    // The rows step downwards by 20. Item 3 lies at 40 - 60 = -20, while item 4 is placed at 4.5
    // steps, 40 - 90 = -50, instead of -40.
    const float step = 20.0f - 40.0f;
    EXPECT_FLOAT_EQ(list->rowStep, step);
    EXPECT_FLOAT_EQ(translationY(list->getObjSeqParams(38 + 3)), 40.0f + 3 * step);
    EXPECT_FLOAT_EQ(translationY(list->getObjSeqParams(38 + 4)), 40.0f + 4.5f * step);
    // select() moves the marks and switches the labels at once; no frame is stepped in this test.
    list->select(3);
    EXPECT_FLOAT_EQ(translationY(list->getObjSeqParams(HudPopup::cSelectBase::kLeftMarkPart)), 40.0f + 3 * step);
    list->select(4);
    EXPECT_FLOAT_EQ(translationY(list->getObjSeqParams(HudPopup::cSelectBase::kLeftMarkPart)), 40.0f + 4.5f * step);
    const QorMatrix* right = list->getObjSeqParams(HudPopup::cSelectBase::kRightMarkPart);
    EXPECT_FLOAT_EQ(right->m[0][0], -1.0f) << "the right mark is mirrored";
    EXPECT_FLOAT_EQ(right->m[3][0], hudtest::kCursorAnchorX);
    EXPECT_EQ(list->getObjSeqLabel(38 + 4), hashName("Window_EpisodeSelect_On"));
    EXPECT_EQ(list->getObjSeqLabel(38 + 3), hashName("Window_EpisodeSelect_Off"));
}

TEST_F(PopupTest, TheCharacterSelectScrollsOneRowAtATimeAndWrapsToTheLastFourRows) {
    auto* list = add(new HudPopup::cCharacterSelect(21, 0));
    list->open();
    framesWhileBusy(*list);
    // Each character uses two parts, the row at 38 + 2 * i and the face at 39 + 2 * i. The list of
    // visible rows is the scrolling window.
    auto shownRows = [list] {
        std::vector<int32_t> rows;
        for (int32_t i = 0; i < HudPopup::cCharacterSelect::kCharacterCount; ++i) {
            if (list->isObjSeqVisible(38 + 2 * uint32_t(i))) rows.push_back(i);
        }
        return rows;
    };
    list->select(3);
    frame();
    EXPECT_EQ(list->topRow, 0u);
    EXPECT_EQ(shownRows(), (std::vector<int32_t>{0, 1, 2, 3}));
    // Moving below the window scrolls just far enough: cursor 4 with four visible rows gives top
    // row 1.
    press(0, 0.0f, -1.0f);
    EXPECT_EQ(list->cursor, 4);
    EXPECT_EQ(list->topRow, 1u);
    EXPECT_EQ(shownRows(), (std::vector<int32_t>{1, 2, 3, 4}));
    // The face under the cursor uses the plain label and the others the dark one.
    EXPECT_EQ(list->getObjSeqLabel(39 + 2 * 4), hashName("Face_Temrick"));
    EXPECT_EQ(list->getObjSeqLabel(39 + 2 * 3), hashName("Face_Orvick_Dark"));

    list->select(0);
    press(0, 0.0f, 1.0f);
    EXPECT_EQ(list->cursor, 6);
    // Seven characters in four visible rows put the last window at 7 - 4 = 3.
    EXPECT_EQ(list->topRow, 3u);
    EXPECT_EQ(shownRows(), (std::vector<int32_t>{3, 4, 5, 6}));
    // Row positions count from the top of the window, so character 6 sits three steps down.
    EXPECT_FLOAT_EQ(translationY(list->getObjSeqParams(38 + 2 * 6)), 3 * list->rowStep);
}

TEST_F(PopupTest, TheNoticeNeverFinishesSelectByItself) {
    auto* notice = add(new HudPopup::cInitializeSystemData(21, 0));
    notice->createCaptionText();
    notice->setMessageText("CommonText.ttb", "ASK");
    notice->open();
    framesWhileBusy(*notice);
    EXPECT_TRUE(notice->getTextSprite(cBase::kCaptionText) != nullptr);
    notice->select(0);
    // Even frames press decide and cancel, odd frames release them, so the notice gets 50 fresh
    // triggers with the stick held up and must ignore them all. Only the owner's close() ends it.
    for (int i = 0; i < 100; ++i) frame(i % 2 == 0 ? kDecide | kCancel : 0, 0.0f, 1.0f);
    EXPECT_TRUE(notice->isBusy());
    EXPECT_EQ(notice->result, cBase::kUnanswered);
    notice->close();
    EXPECT_GT(framesWhileBusy(*notice), 0);
    EXPECT_FALSE(notice->isBusy());
}

} // namespace
