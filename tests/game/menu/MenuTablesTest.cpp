// The menus' fixed tables: the label hashes and the two icon rows drawn from a slot.
#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/menu/KeyItems.h"
#include "game/menu/MenuLabels.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(MenuLabels, EveryLabelIsTheNameHashOfItsText) {
    for (const MenuLabels::LabelText& label : MenuLabels::allLabels()) {
        EXPECT_EQ(label.hash, hashName(label.text)) << label.text;
    }
    // These two constants are also compared directly, which ties the names used in code to their
    // text and not only the entries of the list.
    EXPECT_EQ(MenuLabels::kTub, hashName("Tub"));
    EXPECT_EQ(MenuLabels::kWp, hashName("Wp"));
}

// The index counts from 0 and the label from 1, so index 13 is "KeyItem14".
TEST(KeyItems, TheKeyItemLabelsNumberFromOne) {
    EXPECT_EQ(KeyItems::getKeyItemLabel(0), hashName("KeyItem01"));
    EXPECT_EQ(KeyItems::getKeyItemLabel(13), hashName("KeyItem14"));
    EXPECT_EQ(KeyItems::getKeyItemInLabel(13), hashName("KeyItem14_In"));
    EXPECT_EQ(KeyItems::getKeyItemOutLabel(4), hashName("KeyItem05_Out"));
}

// Flags from 80 up fill the 14 cells in order, with 92 and 93 taking none. Flag 80 lands in cell 0
// and 83 in cell 3, but 95 lands in cell 13 instead of 15.
TEST(KeyItems, PowerUpItemsComeInPairsWithoutFlags92And93) {
    GameData::cGameData data(3);
    data.reset(0);
    for (uint32_t flag : {80u, 83u, 92u, 93u, 95u}) data.setFlag(flag);
    uint8_t row[KeyItems::kRowLength];
    KeyItems::getPowerUpItemStates(row, &data);
    const std::vector<uint8_t> expected = {1, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    EXPECT_EQ(std::vector<uint8_t>(row, row + KeyItems::kRowLength), expected);
}

// One slot state and the row of marks it must give. The test writes typeWord into optionWord, and
// gives each stage in clearedStages the status 3. That happens after sword is stored in stage 0,
// so listing stage 0 there would overwrite it.
struct MarkCase {
    const char* name;
    uint32_t episode;
    uint32_t typeWord;
    uint32_t sword;     // stage 0's status word
    uint32_t stage;
    std::vector<uint32_t> flags;
    std::vector<uint32_t> clearedStages;
    std::vector<uint8_t> marks;
};

TEST(KeyItems, TheProgressMarksFollowTheTable) {
    using V = std::vector<uint8_t>;
    // Flags 98 and 100 set cells 0 and 2. In episode 3 a cleared stage n sets cell n + 2, so
    // stages 1, 3 and 7 give 3, 5 and 9. Sword status 1 gives cell 10 and status 3 gives cell 11
    // alone, but type 1 gives neither. Cell 12 needs episode 3, stage 10 or 11 and no companion;
    // it then replaces the sword mark. Flags 64 and 71 don't count as companions, while 70 does.
    // Type 2 gives cell 13.
    const std::vector<MarkCase> cases = {
        {"story flags", 0, 0, 0, 1, {98, 100}, {}, V{1, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"cleared stages outside the final episode", 1, 0, 0, 1, {}, {1, 2, 7}, V(14, 0)},
        {"cleared stages of the final episode", 3, 1, 0, 1, {65}, {1, 3, 7}, V{0, 0, 0, 1, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"sword bit 0 alone", 0, 0, 1, 1, {}, {}, V{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {"sword bit 1", 0, 0, 3, 1, {}, {}, V{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        {"a static sword user", 0, 1, 3, 1, {}, {}, V(14, 0)},
        {"the ultimate sword user", 3, 2, 3, 10, {}, {}, V{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}},
        {"alone on the last stages", 3, 0, 3, 11, {64, 71}, {}, V{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
        {"a companion on the last stages", 3, 0, 1, 10, {70}, {}, V{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
        {"alone before the last stages", 3, 0, 0, 9, {}, {}, V(14, 0)},
        {"alone on stage 10 outside the final episode", 1, 0, 0, 10, {}, {}, V(14, 0)},
    };
    for (const MarkCase& c : cases) {
        // Each case gets its own reset slot, so no flag or stage status carries over from the case
        // before.
        GameData::cGameData data(4);
        data.reset(0);
        data.params().episode = c.episode;
        data.params().optionWord = c.typeWord;
        data.params().stage = c.stage;
        data.params().stageStatus[0] = c.sword;
        for (uint32_t flag : c.flags) data.setFlag(flag);
        for (uint32_t stage : c.clearedStages) data.params().stageStatus[stage] = 3;
        uint8_t marks[KeyItems::kRowLength];
        KeyItems::getProgressMarks(marks, &data);
        EXPECT_EQ(std::vector<uint8_t>(marks, marks + KeyItems::kRowLength), c.marks) << c.name;
    }
}

TEST(KeyItems, TheLastStagesMarkReadsTheSlotGivenNotTheCurrentOne) {
    // A null slot means the current one, which is found through currentSlot in the system data, so
    // that instance has to exist first.
    SystemData::cSystemData::create();
    SystemData::cSystemData::instance()->params().currentSlot = 0;
    GameData::cGameData& current = GameData::gameDataTable().entries[0];
    current.reset(0);
    current.params().episode = 3;
    current.params().stage = 5;
    // The current slot fails on both counts, its stage and its companion flag 66, while the other
    // slot passes both. The two calls can then agree only if the wrong slot was read.
    current.setFlag(66);
    GameData::cGameData& other = GameData::gameDataTable().entries[1];
    other.reset(0);
    other.params().episode = 3;
    other.params().stage = 10;
    uint8_t marks[KeyItems::kRowLength];
    KeyItems::getProgressMarks(marks, &other);
    EXPECT_EQ(marks[12], 1) << "the other slot stands alone on stage 10";
    KeyItems::getProgressMarks(marks, nullptr);
    EXPECT_EQ(marks[12], 0) << "the current slot is on stage 5 with a companion";
    current.params().stage = 11;
    current.clearFlag(66);
    KeyItems::getProgressMarks(marks, nullptr);
    EXPECT_EQ(marks[12], 1);
    // The slots belong to a table shared by the whole process, so they are reset to keep this
    // state out of later tests.
    current.reset(0);
    other.reset(0);
    SystemData::cSystemData::destroy();
}

} // namespace
