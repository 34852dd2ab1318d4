// The boss-rush menu: rows wrapping with repeat, values moving once per press and stuck at their
// ends, rows not released locked on their first value, Decide only on the start row, both
// questions opening on "No", and the words the scene reads.
#include "game/framework/helpers/InputFocus.h"
#include "game/framework/links/SubScreenControl.h"
#include "game/hud/cTextSprite.h"
#include "game/menu/MenuLinks.h"
#include "game/menu/SubBossRushMenu.h"
#include "tests/game/menu/MenuFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace subbossrushmenutest {

using menutest::MenuEnvironment;

constexpr std::pair<uint32_t, uint32_t> kMoveSound{0x8244D607, 0x8003};

// menus is declared ahead of the screen because the constructor makes the menu through
// SubScreen::create. keep holds the result, and menu is the same object under its concrete type,
// for reading its fields.
struct RushRig {
    MenuEnvironment env;
    cMenuSubScreens menus;
    cSubWork::SPtr keep;
    cSubBossRushMenu* menu = nullptr;
    // Bits 16 to 19 of systemFlags release rows 2 to 5: 1 << 16 opens row 2, 0xf << 16 opens all
    // four, and the default 0 leaves them locked. On return the menu is selecting and its sounds
    // so far are dropped.
    explicit RushRig(uint32_t systemFlags = 0) {
        nlohmann::json texts;
        // Each text is its own key, so a test can compare what is on screen directly with the key
        // it expects.
        for (const char* key : {"GUIDE_MULTI", "GUIDE_STYLE", "GUIDE_DIFFICULTY_UNRELEASE", "GUIDE_DIFFICULTY",
                                "QUESTION", "DIFFICULTY", "START_MESSAGE", "RETURN_TITLE", "GUIDE_START"}) {
            texts[key] = {{"ja", key}};
        }
        env.tables.push_back(hudtest::makeTextTable("BossRush.ttb", texts));
        keep = SubScreen::create(SubScreen::kBossRushMenu, SubScreen::bossRushReleasedRows(systemFlags));
        menu = dynamic_cast<cSubBossRushMenu*>(keep.get());
        env.place(menu);
        SubScreen::start(menu, SubScreen::kOpen);
        env.stepWhile([this] { return SubScreen::isBusy(menu); });
        SubScreen::start(menu, SubScreen::kSelect);
        env.idle(2);
        env.takeSounds();
    }
    // The layers and the work lists are emptied here, before keep and env are destroyed, so the
    // next rig does not start with this menu's entries.
    ~RushRig() {
        env.h.clearLayers();
        env.h.step();
        clearWorkLists();
    }
    // Negative y goes down the list: from row 0, -1 leads to row 1 and +1 wraps up to the start
    // row. The neutral frame at the end makes the next call a new press.
    void vertical(float y, int frames = 1) {
        env.hold(0, 0.0f, y, frames);
        env.idle();
    }
    void horizontal(float x, int frames = 1) {
        env.hold(0, x, 0.0f, frames);
        env.idle();
    }
    // A key without a text sprite gives an empty string, so a comparison fails in the ordinary way
    // where a null pointer would have crashed the test.
    std::string text(cWork& work, uint32_t key) {
        auto* sprite = dynamic_cast<cTextSprite*>(work.getTextSprite(key));
        return sprite != nullptr ? std::string(sprite->text.getCStr()) : std::string();
    }
    std::string guide() { return text(*menu->guide, 0); }
    // Opens the question with Decide or Cancel; the popup is selecting when this returns.
    HudPopup::cYesNo* ask(uint32_t button) {
        env.press(button);
        // Waits while the popup is busy but not yet visible, at most 50 frames, then gives it 20
        // more to reach its selection. The result is null if the menu has no popup, which callers
        // assert on before using it.
        env.stepWhile([this] { return menu->popup && menu->popup->isBusy() && menu->popup->visible == 0; }, 50);
        env.idle(20);
        return menu->popup.get();
    }
    void finish() { env.stepWhile([this] { return SubScreen::isBusy(menu); }, 400); }
    int32_t word(SubScreen::Word w) { return SubScreen::word(menu, w); }
};

TEST(SubBossRushMenu, RowsWrapBothWaysAndRepeatAfterThirtyFramesEverySix) {
    RushRig rig;
    rig.vertical(1.0f);
    EXPECT_EQ(rig.menu->row, cSubBossRushMenu::kStartRow);
    EXPECT_EQ(rig.guide(), "GUIDE_START");
    rig.vertical(-1.0f);
    EXPECT_EQ(rig.menu->row, 0);
    EXPECT_EQ(rig.guide(), "GUIDE_MULTI");
    rig.env.takeSounds();
    // Held down: the first frame, frame 30, then every 6.
    rig.env.hold(0, 0.0f, -1.0f, 43);
    // In 43 frames the moves fall on the first frame and on 30, 36 and 42, and the next, at 48, is
    // out of reach. Four moves take the row from 0 to 4 with one sound each.
    EXPECT_EQ(rig.menu->row, 4);
    EXPECT_EQ(rig.env.takeSounds().size(), 4u);
}

TEST(SubBossRushMenu, ValuesMoveOncePerPressAndStopSilentlyAtTheEnds) {
    RushRig rig;
    rig.vertical(-1.0f);  // the style row, three values
    ASSERT_EQ(rig.menu->row, 1);
    rig.env.takeSounds();
    // Sixty frames is twice the delay after which rows start to repeat, so a single step shows
    // that values do not repeat at all.
    rig.horizontal(1.0f, 60);
    EXPECT_EQ(rig.menu->values[1], 1) << "held, it moves once";
    rig.horizontal(1.0f);
    EXPECT_EQ(rig.menu->values[1], 2);
    EXPECT_EQ(rig.env.takeSounds().size(), 2u);
    rig.horizontal(1.0f);
    EXPECT_EQ(rig.menu->values[1], 2);
    EXPECT_TRUE(rig.env.takeSounds().empty()) << "no sound at the end";
    // From value 2 the first two presses give 1 and 0. The third is blocked at the end, so three
    // presses leave two sounds.
    for (int i = 0; i < 3; ++i) rig.horizontal(-1.0f);
    EXPECT_EQ(rig.menu->values[1], 0);
    EXPECT_EQ(rig.env.takeSounds().size(), 2u);
}

TEST(SubBossRushMenu, ARowNotReleasedShowsQuestionKeepsItsFirstValueAndIgnoresLeftAndRight) {
    RushRig rig;  // no clear yet: rows 2-5 locked
    EXPECT_EQ(rig.text(*rig.menu, cSubBossRushMenu::kNameText + 2), "QUESTION");
    EXPECT_EQ(rig.text(*rig.menu, cSubBossRushMenu::valueText(2, 0)), "QUESTION");
    // A locked row shows one question text in its first column; the second column's text is
    // hidden, and so is the row's marker.
    EXPECT_EQ(rig.menu->getTextSprite(cSubBossRushMenu::valueText(2, 1))->textParams().visible, 0);
    EXPECT_FALSE(rig.menu->isObjSeqVisible(cSubBossRushMenu::kMarkerPart + 2));
    EXPECT_TRUE(rig.menu->isObjSeqVisible(cSubBossRushMenu::kMarkerPart + 1));
    // A locked row can still be reached. The cursor stops on it as on any other, and just the
    // guide text differs.
    rig.vertical(-1.0f);
    rig.vertical(-1.0f);
    ASSERT_EQ(rig.menu->row, 2);
    EXPECT_EQ(rig.guide(), "GUIDE_DIFFICULTY_UNRELEASE");
    rig.env.takeSounds();
    rig.horizontal(1.0f);
    EXPECT_EQ(rig.menu->values[2], 0);
    EXPECT_TRUE(rig.env.takeSounds().empty());

    // Bit 16 alone releases row 2, and the same steps now give the real name, a marker, the normal
    // guide and a value that moves.
    RushRig released(1u << 16);
    EXPECT_EQ(released.text(*released.menu, cSubBossRushMenu::kNameText + 2), "DIFFICULTY");
    EXPECT_TRUE(released.menu->isObjSeqVisible(cSubBossRushMenu::kMarkerPart + 2));
    released.vertical(-1.0f);
    released.vertical(-1.0f);
    EXPECT_EQ(released.guide(), "GUIDE_DIFFICULTY");
    released.horizontal(1.0f);
    EXPECT_EQ(released.menu->values[2], 1);
}

TEST(SubBossRushMenu, DecideActsOnlyOnStartAndBothQuestionsOpenOnNo) {
    RushRig rig(0xfu << 16);
    rig.env.press(menutest::kDecide);
    rig.env.idle(10);
    // The popup object exists before any question is asked, so visible tells whether one is open.
    EXPECT_EQ(rig.menu->popup->visible, 0) << "Decide on a setting row does nothing";
    // Both rounds use the same menu, so the first No must also leave it able to ask again. Cancel
    // is tried from row 0; Decide needs the start row, one step up with the wrap.
    for (uint32_t button : {menutest::kCancel, menutest::kDecide}) {
        if (button == menutest::kDecide) rig.vertical(1.0f);
        HudPopup::cYesNo* popup = rig.ask(button);
        ASSERT_NE(popup, nullptr);
        // Cursor 1 is No, so the Decide that follows declines.
        EXPECT_EQ(popup->cursor, 1) << button;
        // No: back to the menu.
        rig.env.press(menutest::kDecide);
        rig.env.stepWhile([&] { return rig.menu->popup->isBusy(); }, 100);
        rig.env.idle(3);
        EXPECT_TRUE(rig.menu->running);
        EXPECT_FALSE(rig.menu->startChosen || rig.menu->returnChosen);
    }
}

TEST(SubBossRushMenu, StartGivesTheChosenValuesAndReturnLeavesThemUnset) {
    {
        RushRig rig(0xfu << 16);
        rig.horizontal(1.0f);  // two players
        rig.vertical(-1.0f);
        rig.horizontal(1.0f);
        rig.horizontal(1.0f);  // legend hunter
        rig.vertical(-1.0f);
        rig.vertical(-1.0f);
        rig.horizontal(1.0f);  // ultimate player type
        // Three steps down from row 3 pass rows 4 and 5 and land on the start row, 6.
        rig.vertical(-1.0f);
        rig.vertical(-1.0f);
        rig.vertical(-1.0f);  // the start row
        ASSERT_EQ(rig.menu->row, cSubBossRushMenu::kStartRow);
        ASSERT_NE(rig.ask(menutest::kDecide), nullptr);
        // One step left moves the question from No to Yes.
        rig.horizontal(-1.0f);
        rig.env.press(menutest::kDecide);
        rig.finish();
        EXPECT_EQ(rig.word(SubScreen::kBossRushChoice), 1);
        // The rows hold 1, 2, 0, 1, 0, 0 from top to bottom. The words begin with the style, which
        // is row 1, so they are not in row order.
        const int32_t expected[6] = {2, 0, 1, 0, 0, 1};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(rig.word(SubScreen::Word(SubScreen::kBossRushStyle + i)), expected[i]) << i;
    }
    {
        RushRig rig(0xfu << 16);
        // A value is changed before leaving, so the unset words below show that it is not handed
        // over.
        rig.horizontal(1.0f);
        ASSERT_NE(rig.ask(menutest::kCancel), nullptr);
        rig.horizontal(-1.0f);
        rig.env.press(menutest::kDecide);
        rig.finish();
        EXPECT_EQ(rig.word(SubScreen::kBossRushChoice), 2);
        // Style has the values 0 to 2, so its 3 cannot be mistaken for a choice.
        const int32_t unset[6] = {3, 2, 2, 2, 2, 2};
        for (int i = 0; i < 6; ++i) EXPECT_EQ(rig.word(SubScreen::Word(SubScreen::kBossRushStyle + i)), unset[i]) << i;
    }
}

// A run stopped from outside, with its question open, still ends the question and gives the pad
// back to the screen below.
TEST(SubBossRushMenu, ARunStoppedFromOutsideEndsItsQuestionAndGivesThePadBack) {
    RushRig rig;
    cWork::SPtr below(new cWork(0, 0, 0, 0));
    // The menu is taken off the list and added again after below, which puts it on top. With below
    // simply added last, the pad would belong to below from the start.
    removeWorkFromList(rig.menu, 0);
    addWorkToList(below.get(), 0);
    addWorkToList(rig.menu, 0);
    // A weak pointer turns null once the popup is destroyed, which is how the end of the question
    // is seen; a plain pointer would be left dangling.
    QorTWeakPointer<HudPopup::cYesNo> question = rig.ask(menutest::kCancel);
    ASSERT_NE(question.get(), nullptr);
    ASSERT_FALSE(holdsInputFocus(below.get(), 0));
    rig.menu->stopCoroutines(1);
    rig.env.idle(2);
    EXPECT_FALSE(rig.menu->running);
    EXPECT_EQ(question.get(), nullptr);
    EXPECT_TRUE(holdsInputFocus(below.get(), 0));
}

} // namespace

namespace subbossrushmenutest {

TEST(SubBossRushMenu, RecordValuesAreTakenInRangeAndOnlyForReleasedRows) {
    MenuEnvironment env;
    BossRushMenuRecord record;
    record.style = 7;       // out of range: the first value
    record.players = 1;
    record.difficulty = 1;  // row not released: ignored
    record.playerType = 1;
    // released is indexed by row, and row 3 is the player type. Row 2 stays locked, so the
    // recorded difficulty of 1 is dropped and the row keeps 0.
    record.released[3] = 1;
    cSubWork::SPtr keep(cSubBossRushMenu::create(&record));
    auto* menu = static_cast<cSubBossRushMenu*>(keep.get());
    const int32_t expected[6] = {1, 0, 0, 1, 0, 0};
    // Read before the menu is placed, so the record is taken in when the menu is created. Players
    // land in row 0 and the style's 7 becomes 0 in row 1.
    for (int r = 0; r < 6; ++r) EXPECT_EQ(menu->values[r], expected[r]) << r;
    // Each marker stands on the value the row holds, not on its first column.
    std::vector<hudtest::SeqLabel> labels;
    hudtest::addWidgetLabels(labels);
    labels.push_back({"Layout_BossRush", menutest::kLoopLength,
                      {{"List01_Cursor_Left01", 10, 0}, {"List01_Cursor_Left02", 30, 0}, {"List01_Cursor_Left03", 50, 0},
                       {"List02_Cursor_Left01", 10, -20}, {"List02_Cursor_Left03", 50, -20}}});
    // The layout has to be loaded before the menu is placed, since the marker positions checked
    // below come from its cursor labels.
    env.h.loadSequenceDescription("Sub.osb", hudtest::timedSequence(labels));
    env.place(menu);
    env.stepWhile([&] { return !menu->setUp; });
    // If both columns had the same x, the marker check would pass whatever value a row held.
    ASSERT_NE(menu->getValuePosition(1, 0).x, menu->getValuePosition(0, 0).x);
    for (int r = 0; r < 6; ++r) {
        const QorMatrix* marker = menu->getObjSeqParams(cSubBossRushMenu::kMarkerPart + uint32_t(r));
        ASSERT_NE(marker, nullptr);
        EXPECT_FLOAT_EQ(marker->m[3][0], menu->getValuePosition(expected[r], r).x) << r;
    }
    // There is no rig here to clean up, so the layers are cleared by hand while env and the menu
    // still exist.
    env.h.clearLayers();
    env.h.step();
}

} // namespace
