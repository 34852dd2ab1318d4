// The save-file list in the object harness: moving over rows and pages, the modes and their
// refusals, and the yes/no questions. Writing a slot through the save task is in the scene
// harness's test of the file select.
#include "game/app/GameData.h"
#include "game/hud/cTextSprite.h"
#include "game/hud/popup/HudPopupYesNo.h"
#include "game/menu/SubFileList.h"
#include "tests/game/menu/FileListFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace subfilelisttest {

using menutest::MenuEnvironment;
using SubFileSelect::cSubFileList;
using Sounds = std::vector<std::pair<uint32_t, uint32_t>>;

// Sounds in the form takeSounds() returns them. They are not buttons: the presses use
// menutest::kDecide and menutest::kCancel, which share two of these names.
constexpr std::pair<uint32_t, uint32_t> kDecide{0x996BD611, 0x8003};
constexpr std::pair<uint32_t, uint32_t> kCancel{0xEC19C247, 0x8003};
constexpr std::pair<uint32_t, uint32_t> kRefused{0xEEB6066F, 0x8003};
constexpr std::pair<uint32_t, uint32_t> kMove{0x8244D607, 0x8003};

// Brings a list to the point where it takes input, with its sound record emptied. The tests then
// steer it by single-frame presses and read its public state, its row texts and the sounds made.
struct ListRig {
    MenuEnvironment env;
    QorTaskNode::SPtr ownerKeep;
    cSubFileList* list = nullptr;

    // Bit n of filledSlots fills slot n, so 1u << 1 | 1u << 26 fills the slots shown as PLAYER 02
    // and PLAYER 27.
    explicit ListRig(uint32_t filledSlots = 0) {
        // The slots are filled before the list is constructed, so its rows find them from the
        // start.
        menutest::fillSlots(filledSlots);
        env.tables.push_back(hudtest::makeTextTable(
            "Save.ttb", {{"POPUP_OVERWRITE", {{"ja", "OVERWRITE"}}}, {"POPUP_DELETE", {{"ja", "DELETE"}}}}));
        cWork* owner = menutest::makeLayoutOwner(env);
        ownerKeep = owner;
        list = new cSubFileList(*owner);
        owner->addChildWork(list, nullptr);
        env.idle();
        // Opening has to finish before selecting starts. The sounds made on the way are thrown
        // away so that a test sees only those of its own presses.
        list->startActionOpen();
        env.stepWhile([this] { return list->isBusy(); });
        list->startActionSelect();
        env.idle(2);
        env.takeSounds();
    }
    // The slot table is global and outlives the rig, so the filled slots are cleared for the next
    // test.
    ~ListRig() { menutest::clearAllSlots(); }

    void down() { env.hold(0, 0.0f, -1.0f, 1); env.idle(); }
    void up() { env.hold(0, 0.0f, 1.0f, 1); env.idle(); }
    // Turning a page is given 8 frames before the next check, where moving by a row gets the
    // default idle.
    void left() { env.hold(0, -1.0f, 0.0f, 1); env.idle(8); }
    void decide() { env.press(menutest::kDecide); env.idle(); }
    void cancel() { env.press(menutest::kCancel); env.idle(); }
    // The question now up, answered: Yes moves the cursor off "No" first.
    HudPopup::cYesNo* question() {
        for (const auto& child : list->childList()) {
            // A popup that has ended can still be among the children, so it is passed over;
            // otherwise a second question could be mistaken for the first.
            if (auto* popup = dynamic_cast<HudPopup::cYesNo*>(child.get()); popup != nullptr && !popup->hasEnded()) {
                return popup;
            }
        }
        return nullptr;
    }
    // Takes "yes", "no" or "back". "back" presses cancel and the others press decide, so "no"
    // works only because the question starts on No, which is checked first. A failed ASSERT leaves
    // this helper but not the test that called it.
    void answer(const char* how) {
        env.idle(20);
        HudPopup::cYesNo* popup = question();
        ASSERT_NE(popup, nullptr) << "a question is up";
        EXPECT_EQ(popup->cursor, int32_t(cSubFileList::kNo)) << "the question starts on No";
        const std::string a = how;
        if (a == "yes") {
            env.hold(0, -1.0f, 0.0f, 1);
            env.idle();
        }
        env.press(a == "back" ? menutest::kCancel : menutest::kDecide);
        env.idle(20);
    }
    std::string rowText(uint32_t i) {
        auto* text = dynamic_cast<cTextSprite*>(list->slotRows[i]->getTextSprite(0));
        return text->text.getCStr();
    }
    void goToRow(uint32_t target) {
        // There are ten rows and moving down wraps, so at most nine steps reach any row: from 8 to
        // 2 it goes 9, 0, 1, 2. The bound of 12 ends the loop if the cursor is stuck.
        for (int k = 0; k < 12 && list->row != target; ++k) down();
        ASSERT_EQ(list->row, target);
    }
};

TEST(SubFileList, RowsWrapOverTheModeRowsAndPagesOverTheTabs) {
    ListRig rig(1u << 1 | 1u << 26);
    EXPECT_EQ(rig.rowText(0), "NO DATA 01");
    EXPECT_EQ(rig.rowText(1), "PLAYER 02");
    // Rows 0 to 7 are slots, 8 is COPY and 9 is DELETE. Seven steps reach the last slot and three
    // more pass both mode rows and wrap.
    for (int i = 0; i < 7; ++i) rig.down();
    EXPECT_EQ(rig.list->row, 7u);
    std::vector<uint32_t> rows;
    for (int i = 0; i < 3; ++i) {
        rig.down();
        rows.push_back(rig.list->row);
    }
    EXPECT_EQ(rows, (std::vector<uint32_t>{8, 9, 0})) << "COPY, DELETE, then the first row";
    EXPECT_EQ(rig.list->getCurrentSlot(), 0);
    rig.up();
    EXPECT_EQ(rig.list->row, 9u);
    // The mode rows stand for no slot, so the current slot is -1 there.
    EXPECT_EQ(rig.list->getCurrentSlot(), -1);
    // rowsByPosition counts the mode rows as well, so DELETE is at index 9; slotRows is used for
    // the slots' own texts.
    EXPECT_TRUE(rig.list->rowsByPosition[9]->isFocused());
    EXPECT_FALSE(rig.list->rowsByPosition[0]->isFocused());
    rig.env.takeSounds();
    rig.left();
    EXPECT_EQ(rig.list->page, 3u) << "left of the first page is the fourth";
    EXPECT_EQ(rig.env.takeSounds(), (Sounds{kMove}));
    // A page holds eight slots, so row 0 of page 3 is slot 3 * 8 = 24, and the text counts from
    // one. Row 2 is slot 26, the other filled one.
    EXPECT_EQ(rig.rowText(0), "NO DATA 25");
    EXPECT_EQ(rig.rowText(2), "PLAYER 27");
}

TEST(SubFileList, TheModesAndTheirRefusals) {
    // One action with the mode and the first sound expected right after it. "copy", "delete" and
    // "slot N" move to the row and press decide; "cancel" presses cancel wherever the cursor is.
    struct Step {
        const char* action;  // "copy", "delete", "slot N", "cancel"
        uint32_t mode;
        std::pair<uint32_t, uint32_t> sound;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        uint32_t result;
    };
    using L = cSubFileList;
    // Only slot 2 is filled in these cases. An empty slot is refused as a copy source and for
    // deleting, yet can be chosen, since slot 1 is empty too. Deciding the row of the mode already
    // on leaves that mode with the cancel sound, while deciding the other mode's row switches
    // straight over.
    const std::vector<Case> cases = {
        {"copy from an empty slot",
         {{"copy", L::kModeCopyFrom, kDecide}, {"slot 0", L::kModeCopyFrom, kRefused}}, L::kUndecided},
        {"copy onto the source",
         {{"copy", L::kModeCopyFrom, kDecide}, {"slot 2", L::kModeCopyTo, kDecide},
          {"slot 2", L::kModeCopyTo, kRefused}, {"cancel", L::kModeCopyFrom, kCancel},
          {"cancel", L::kModeChoose, kCancel}},
         L::kUndecided},
        {"copy while copying",
         {{"copy", L::kModeCopyFrom, kDecide}, {"copy", L::kModeChoose, kCancel}}, L::kUndecided},
        {"delete while deleting, then copy from delete",
         {{"delete", L::kModeDelete, kDecide}, {"delete", L::kModeChoose, kCancel},
          {"delete", L::kModeDelete, kDecide}, {"copy", L::kModeCopyFrom, kDecide},
          {"delete", L::kModeDelete, kDecide}}, L::kUndecided},
        {"delete an empty slot", {{"delete", L::kModeDelete, kDecide}, {"slot 1", L::kModeDelete, kRefused}},
         L::kUndecided},
        {"choose a slot", {{"slot 1", L::kModeChoose, kDecide}}, L::kChosen},
        {"leave", {{"cancel", L::kModeChoose, kCancel}}, L::kLeft},
    };
    for (const Case& c : cases) {
        ListRig rig(1u << 2);
        for (const Step& step : c.steps) {
            const std::string action = step.action;
            if (action == "copy") rig.goToRow(8);
            if (action == "delete") rig.goToRow(9);
            if (action.rfind("slot ", 0) == 0) rig.goToRow(uint32_t(std::stoi(action.substr(5))));
            // Clears the sounds of walking to the row, so the first one left belongs to the press.
            rig.env.takeSounds();
            if (action == "cancel") rig.cancel();
            else rig.decide();
            const Sounds sounds = rig.env.takeSounds();
            EXPECT_EQ(rig.list->mode, step.mode) << c.name << ": " << action;
            EXPECT_FALSE(sounds.empty()) << c.name << ": " << action;
            if (!sounds.empty()) { EXPECT_EQ(sounds.front(), step.sound) << c.name << ": " << action; }
        }
        EXPECT_EQ(rig.list->result, c.result) << c.name;
        // The list stays busy for as long as nothing is decided; choosing a slot or leaving ends
        // it.
        EXPECT_EQ(rig.list->isBusy(), c.result == L::kUndecided) << c.name;
    }
}

TEST(SubFileList, TheQuestionsKeepTheModeWhenBackedOutOfAndNoReturnsToChoosing) {
    ListRig rig(1u << 2);
    rig.goToRow(8);
    rig.decide();
    rig.goToRow(2);
    rig.decide();
    // Slot 2 is the source and the empty slot 4 the target.
    rig.goToRow(4);
    rig.decide();
    EXPECT_EQ(rig.list->guideKey, "HELP_COPY_TO");
    // Copying onto an empty slot asks the same question as onto a full one.
    rig.answer("back");
    EXPECT_EQ(rig.list->popupCancelled, 1);
    EXPECT_EQ(rig.list->mode, cSubFileList::kModeCopyTo);
    // Backing out keeps the source as well as the mode, so the next decide on the same row asks
    // again without choosing a source anew.
    EXPECT_EQ(rig.list->copySource, 2);
    rig.decide();
    rig.answer("no");
    EXPECT_EQ(rig.list->popupCancelled, 0);
    EXPECT_EQ(rig.list->mode, cSubFileList::kModeChoose);
    // Answering No drops the whole copy: the source is cleared and the list is back to choosing.
    EXPECT_EQ(rig.list->copySource, -1);
    EXPECT_EQ(rig.list->guideKey, "HELP_TOP");
    // Episode 5 is the word of an empty slot, so slot 4 is untouched.
    EXPECT_EQ(GameData::gameDataTable().entries[4].params().episode, 5u) << "nothing copied";

    rig.goToRow(9);
    rig.decide();
    EXPECT_EQ(rig.list->guideKey, "HELP_DELETE");
    rig.goToRow(2);
    rig.decide();
    rig.answer("back");
    EXPECT_EQ(rig.list->mode, cSubFileList::kModeDelete);
    rig.decide();
    rig.answer("no");
    EXPECT_EQ(rig.list->mode, cSubFileList::kModeChoose);
    // Slot 2 still has the episode it was filled with; deleting it would have replaced the 1.
    EXPECT_EQ(GameData::gameDataTable().entries[2].params().episode, 1u) << "nothing cleared";
}

} // namespace
