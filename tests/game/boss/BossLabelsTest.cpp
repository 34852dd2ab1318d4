/*
 * Holds the bosses' constant tables to fixed expectations: label words against the run-time hash
 * of their texts, labels by position, parameters by number, and the defence and freeze records
 * field by field. The label and record tests read constants and need no setup. The sheet tests go
 * through the global sheet registry, which their fixture empties and fills before each test and
 * empties again after it. Within the parameter test the order of reads matters too, since a failed
 * lookup adds to a shared list of misses.
 */
#include "engine/core/QorHashName.h"
#include "game/boss/BossParamSheets.h"
#include "game/boss/bs00/Bs00Labels.h"
#include "game/boss/bs01/Bs01Labels.h"
#include "game/boss/bs01/Bs01ParamSheets.h"
#include "game/boss/bs02/Bs02Labels.h"
#include "game/boss/bs03/Bs03Labels.h"
#include "game/boss/bs04/EshBs04Labels.h"
#include "game/boss/bs06/Bs06Labels.h"
#include "game/boss/bs06/Bs06ParamSheets.h"
#include "game/framework/sheets/cParamSheet.h"

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

namespace {

// Pairs a table with a name that serves only the failure message. The span doesn't own its words,
// so it may only point at tables that live as long as the program.
struct NamedTable {
    const char* name;
    std::span<const cLabelWord> words;
};

// A table is hashed by the first test only if it is listed here, so a new one has to be added by
// hand.
const NamedTable kTables[] = {
    {"bs02", Bs02Label::kTable},
    {"bs03 titles", Bs03Label::kSheetTitles},
    {"bs03 params", Bs03Label::kParamNames},
    {"bs03 shell params", Bs03Label::kShellParamNames},
    {"bs03 sub weak point", Bs03Label::kSubWeakPoint},
    {"bs03 main weak point", Bs03Label::kMainWeakPoint},
    {"bs03 lead", Bs03Label::kLead},
    {"bs03 body", Bs03Label::kBody},
    {"bs03 lead leg", Bs03Label::kLeadLeg},
    {"bs03 other", Bs03Label::kOther},
    {"bs03 shell", Bs03Label::kShellTable},
    {"bs03 effect", Bs03Label::kEffectTable},
    {"bs04 icicles", EshBs04Label::kIcicleFragments},
    {"bs06", Bs06Label::kTable},
};

} // namespace

// The compiler's words are the run-time hash of their texts: every table word, and named words
// of each boss (Japanese texts included).
TEST(BossLabels, WordsAreTheHashesOfTheirTexts) {
    for (const NamedTable& table : kTables) {
        // EXPECT rather than ASSERT, so one bad word doesn't hide the ones after it. The message
        // gives the table's name, not the label's text.
        for (const cLabelWord& label : table.words) EXPECT_EQ(label.word, hashName(label.text)) << table.name;
    }
    // Labels checked one at a time, by pointer so that the constant itself is compared. Here the
    // failure message can show the text.
    const cLabelWord* named[] = {
        &Bs00TestLabel::kStay,          &Bs00TestLabel::kFinalattack3,  &Bs01Label::kDemoFly,
        &Bs01Label::kDeadPalvenaDemoEnd, &Bs01Label::kKillertailTail,   &Bs01Label::kFrozenHead1,
        &Bs01Label::kSheetDeathThroes,  &Bs02Label::kSheetDeathBlow,    &Bs02Label::kFrozenD1,
        &EshBs04Label::kFilthShellPLend, &EshBs04Label::kVibrationWaterBreath, &Bs06Label::kSheetTitle,
    };
    for (const cLabelWord* label : named) EXPECT_EQ(label->word, hashName(label->text)) << label->text;
    // The comparisons above would still hold if the hash changed in the same way on both sides.
    // These two literals tie it to fixed values.
    EXPECT_EQ(Bs00TestLabel::kStay.word, 0x97593acau);
    EXPECT_EQ(Bs06Label::kSheetTitle.word, 0xb0d68508u);
}

// Each row gives a table, its full size, a position and the text expected there. With 72 entries
// the last valid position is 71, so 72 already falls back to word 0. 0xffffffff is what -1 becomes
// as a uint32_t, so a negative position converted to unsigned ends at the first word as well.
TEST(BossLabels, TablesByPosition) {
    const struct {
        std::span<const cLabelWord> table;
        size_t size;
        uint32_t position;
        const char* text;
    } cases[] = {
        {Bs02Label::kTable, 76, 0, "start"},
        {Bs02Label::kTable, 76, 75, "dead_OrvickDemo"},
        {Bs02Label::kTable, 76, 66, "frozen0"},
        {Bs03Label::kSubWeakPoint, 19, 18, "subweak_frozen3"},
        {Bs03Label::kMainWeakPoint, 16, 15, "mainweak_frozen1"},
        {Bs03Label::kLead, 7, 6, "lead_tackle"},
        {Bs03Label::kBody, 4, 3, "body_dead_b"},
        {Bs03Label::kLeadLeg, 2, 1, "lead_leg1"},
        {Bs03Label::kOther, 4, 0, "other_stay"},
        {Bs03Label::kParamNames, 23, 22, "砲弾角度7"},
        {Bs03Label::kShellParamNames, 6, 5, "残り火時間"},
        {Bs03Label::kShellTable, 10, 7, "fallfire_Break"},
        {Bs03Label::kEffectTable, 2, 1, "YuusenHahen"},
        {Bs06Label::kTable, 72, 57, "bomb"},
        {Bs06Label::kTable, 72, 58, "bomb_hard"},
        {Bs06Label::kTable, 72, 71, "smoke"},
        {Bs06Label::kTable, 72, 72, "S_head_fragment0"},  // past the end: the first word
        {Bs06Label::kTable, 72, 0xffffffffu, "S_head_fragment0"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.table.size(), c.size) << c.text;
        // The lookup yields a hash word, not a text, so the expected text is hashed before
        // comparing.
        EXPECT_EQ(labelAt(c.table, c.position), hashName(c.text)) << c.text;
    }
    // The part tables in the order the boss indexes them.
    const size_t partSizes[] = {19, 16, 7, 4, 2, 4};
    // Stops the test if the count is wrong, because the loop below indexes both arrays up to 5.
    ASSERT_EQ(std::size(Bs03Label::kPartTables), 6u);
    for (size_t k = 0; k < 6; ++k) EXPECT_EQ(Bs03Label::kPartTables[k].size(), partSizes[k]) << k;
    // The constant is a position in the table, and the second frozen label has to sit directly
    // after the first for the + 1 to reach it. Inserting a label between them breaks this.
    EXPECT_EQ(Bs06Label::kTable[Bs06Label::kMissileHeadBrokenFrozen + 1].word, hashName("missilehead_break_frozen1"));
}

class BossSheetWordsTest : public testing::Test {
protected:
    void SetUp() override {
        // The registry outlives a single test, so sheets registered by an earlier one are dropped
        // before these go in.
        clearParamSheets();
        registerBossParamSheets();
    }
    // Runs even when an ASSERT has ended the test body early, so the sheets don't leak into the
    // next test.
    void TearDown() override { clearParamSheets(); }
};

// Boss 03 and its shell read by parameter number from the sheet of their difficulty; the normal
// sheet lacks the last three angles, and a number past the table reads nothing.
TEST_F(BossSheetWordsTest, Bs03Getters) {
    // Number 17 shows the flag choosing the sheet: 60 on normal, 120 on hard. Number 16 is 170 on
    // both. The table has 23 names, so 22 is the last valid number and 23 reads 0.
    const struct {
        bool hard;
        uint32_t number;
        float value;
    } boss[] = {
        {false, 16, 170.0f}, {true, 16, 170.0f}, {false, 17, 60.0f}, {true, 17, 120.0f},
        {true, 22, 140.0f},  {false, 0, 120.0f}, {true, 15, 20.0f},  {true, 23, 0.0f},
    };
    for (const auto& c : boss) EXPECT_EQ(getBs03Param(c.hard, c.number), c.value) << c.hard << " " << c.number;
    // Must come before the next read. The loop has already asked for number 23, so an empty list
    // shows that a number past the table isn't recorded as a miss. Number 20 has a name but no
    // entry in the normal sheet: it also returns 0, but adds one miss. Only the list tells the two
    // zeros apart.
    EXPECT_TRUE(getParamMisses().empty());
    EXPECT_EQ(getBs03Param(false, 20), 0.0f);
    EXPECT_EQ(getParamMisses().size(), 1u);

    EXPECT_EQ(getEshBs03Param(false, 0), 6.0f);
    EXPECT_EQ(getEshBs03Param(true, 0), 7.0f);
    EXPECT_EQ(getEshBs03Param(true, 5), 150.0f);
    // The shell table has six names, so 5 is the last valid number and 6 reads 0.
    EXPECT_EQ(getEshBs03Param(true, 6), 0.0f);
}

// The entry words of bosses 01 and 06 name entries of their registered sheets, in entry order.
TEST_F(BossSheetWordsTest, EntryWordsFindTheirEntries) {
    const struct {
        uint32_t title;
        std::span<const uint32_t> words;
    } sheets[] = {
        {Bs01Label::kSheetMain, kBs01MainEntryWords},
        {Bs01Label::kSheetDeathThroes, kBs01DeathThroesEntryWords},
        {Bs06Label::kSheetTitle, kBs06EntryWords},
    };
    for (const auto& sheet : sheets) {
        const cParamSheet& registered = paramSheetByHash(sheet.title);
        // Equal sizes are needed before entries[k] is indexed by the word count. A mismatch ends
        // the whole test, leaving the later sheets unchecked.
        ASSERT_EQ(registered.entries.size(), sheet.words.size());
        for (size_t k = 0; k < sheet.words.size(); ++k) {
            // Compares addresses, not contents: word k must lead to entry k itself, and a
            // different entry holding the same values would fail.
            EXPECT_EQ(findParamByHash(registered, sheet.words[k]), &registered.entries[k]) << k;
        }
    }
    // The loop compares hashes only, so this ties the first word to a readable text.
    EXPECT_EQ(kBs06EntryWords[0], hashName("待機時間[通常]"));
}

namespace {

struct NamedRecord {
    const char* name;
    std::span<const HitParam::DefenceEntry> entries;
    // One value for the whole record: each of its entries is expected to carry the same switch.
    float weakness;  // the attribute-3 switch
};

const NamedRecord kRecords[] = {
    {"test boss", Bs00TestRecord::kDefence, 1.0f},
    {"bs01", Bs01Record::kDefence, 0.0f},
    {"bs01 fire", Bs01Record::kFireDefence, 1.0f},
    {"bs02", Bs02Record::kDefence, 0.0f},
    {"bs02 houshi", Bs02Record::kHoushiDefence, 1.0f},
    {"bs02 mushroom", Bs02Record::kMushRoomDefence, 1.0f},
    {"bs02 soldier", Bs02Record::kMushRoomSoldierDefaultDefence, 1.0f},
    {"bs02 soldier b", Bs02Record::kMushRoomSoldierBDefence, 1.0f},
    {"bs02 aim", Bs02Record::kAimPlShellDefence, 1.0f},
    {"bs02 ashiba", Bs02Record::kAshibaShellDefence, 1.0f},
    {"bs02 boom", Bs02Record::kMushRoomBoomDefence, 1.0f},
    {"bs02 gas", Bs02Record::kPoisonGasSmallDefence, 1.0f},
    {"bs02 death gas", Bs02Record::kDeathAttackGasDefence, 1.0f},
    {"bs03 a", Bs03Record::kDefenceA, 0.0f},
    {"bs03 b", Bs03Record::kDefenceB, 0.0f},
    {"bs03 shell", Bs03Record::kShellDefence, 1.0f},
    {"bs03 falling fire", Bs03Record::kShellFallingFireDefence, 1.0f},
    {"bs04 shell", EshBs04Record::kDefence, 1.0f},
    {"bs06", Bs06Record::kDefence, 1.0f},
    {"bs06 missile head", Bs06Record::kMissileHeadDefence, 1.0f},
    {"bs06 missile body", Bs06Record::kMissileBodyDefence, 1.0f},
    {"bs06 saucer", Bs06Record::kSaucerDefence, 1.0f},
    {"bs06 under shell", Bs06Record::kUnderShellDefence, 1.0f},
};

} // namespace

// Every record's three factors are 1.0; the first three bosses are never weak to attack-kind
// bit 3 (which would multiply a hit by 1000), the test boss and the shells are.
TEST(BossRecords, DefenceFactors) {
    for (const NamedRecord& record : kRecords) {
        // An empty span would pass the loop below without checking anything.
        ASSERT_FALSE(record.entries.empty()) << record.name;
        for (const HitParam::DefenceEntry& entry : record.entries) {
            EXPECT_EQ(entry.defence, 0.0f) << record.name;
            for (float factor : entry.resistance) EXPECT_EQ(factor, 1.0f) << record.name;
            EXPECT_EQ(entry.weakness, record.weakness) << record.name;
        }
    }
}

// Flags are bit sets: 0xc is 4 + 8, bits 2 and 3, and the missile head's 12 is the same value in
// decimal. They can differ between boxes of one record, as in bs03 a, where box 1 has 1 and box 2
// has 0xc.
TEST(BossRecords, FlagsFreezeAndHitStop) {
    const struct {
        const char* name;
        const HitParam::DefenceEntry& entry;
        uint32_t flags;
        float freeze, hitStop;
    } cases[] = {
        {"bs01 box 0", Bs01Record::kDefence[0], 0, 0.5f, 1.0f},
        {"bs01 box 1", Bs01Record::kDefence[1], 0xc, 0.5f, 1.0f},
        {"bs02 ashiba", Bs02Record::kAshibaShellDefence[0], 0x20, 1.0f, 0.0f},
        {"bs03 a box 1", Bs03Record::kDefenceA[1], 1, 0.0f, 0.0f},
        {"bs03 a box 2", Bs03Record::kDefenceA[2], 0xc, 0.0f, 0.0f},
        {"bs03 b box 0", Bs03Record::kDefenceB[0], 0xc, 0.0f, 0.0f},
        {"bs06", Bs06Record::kDefence[0], 0, 0.5f, 1.0f},
        {"bs06 missile head", Bs06Record::kMissileHeadDefence[0], 12, 1.0f, 0.0f},
        {"bs06 saucer", Bs06Record::kSaucerDefence[0], 0, 0.0f, 0.0f},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.entry.flags, c.flags) << c.name;
        EXPECT_EQ(c.entry.freezeTime, c.freeze) << c.name;
        EXPECT_EQ(c.entry.hitStopFactor, c.hitStop) << c.name;
    }
    // Fixes the number of boxes, so that index 2 here and index 1 for bs01 stay the last ones.
    EXPECT_EQ(std::size(Bs03Record::kDefenceA), 3u);
    EXPECT_EQ(std::size(Bs01Record::kDefence), 2u);
}

// The blink label can't be derived from the freeze label by counting up: soldier b goes from
// frozen_c0 to frozen_c2. Both are therefore spelled out in each row.
TEST(BossRecords, FreezeSpriteEntries) {
    const struct {
        const char* name;
        const cHitWork::FreezeSpriteEntry& entry;
        cHitWork::FreezeBox box;
        const char* freeze;
        const char* blink;
        uint8_t solid;
    } cases[] = {
        {"bs01 head", Bs01Record::kHeadFreeze, {-8, 0, 32, 28}, "frozen_head0", "frozen_head1", 0},
        {"bs02 a", Bs02Record::kFreezeA, {0, 0, 80, 80}, "frozen0", "frozen1", 1},
        {"bs02 b", Bs02Record::kFreezeB, {0, 0, 80, 80}, "frozen_a0", "frozen_a1", 1},
        {"bs02 mushroom", Bs02Record::kMushRoomFreeze, {0, 16, 32, 32}, "frozen_d0", "frozen_d1", 1},
        {"bs02 soldier b", Bs02Record::kMushRoomSoldierBFreeze, {0, 0, 16, 32}, "frozen_c0", "frozen_c2", 1},
        {"bs02 ashiba", Bs02Record::kAshibaShellFreeze, {0, 4, 32, 8}, "frozen_b0", "frozen_b1", 1},
        {"bs03 fire", Bs03Record::kFallingFireFreeze, {0, 4, 32, 32}, "fallfire_frozen0", "fallfire_frozen1", 1},
    };
    for (const auto& c : cases) {
        // Guards the reads of freezeBoxes[0] and shows that this box is the entire list.
        ASSERT_EQ(c.entry.freezeBoxCount, 1u) << c.name;
        EXPECT_EQ(c.entry.freezeBoxes[0].x, c.box.x) << c.name;
        EXPECT_EQ(c.entry.freezeBoxes[0].y, c.box.y) << c.name;
        EXPECT_EQ(c.entry.freezeBoxes[0].width, c.box.width) << c.name;
        EXPECT_EQ(c.entry.freezeBoxes[0].height, c.box.height) << c.name;
        EXPECT_EQ(c.entry.partKey, 0u) << c.name;
        EXPECT_EQ(c.entry.freezeLabel, hashName(c.freeze)) << c.name;
        EXPECT_EQ(c.entry.blinkLabel, hashName(c.blink)) << c.name;
        // Bits 4, 16 and 24, the same in each row. The bs01 head carries them too although its
        // makeSolid is 0, so the two fields are set independently.
        EXPECT_EQ(c.entry.solidFlags, 0x01010010u) << c.name;
        EXPECT_EQ(c.entry.makeSolid, c.solid) << c.name;
    }
}
