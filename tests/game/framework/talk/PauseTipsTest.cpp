/*
 * Tests how a pause tip is chosen: a builder turns the state of the save slot into a list of tip
 * ids with weights, a weighted draw takes one, and chooseTip joins the two and remembers the
 * result. Two globals outlive each call, the last tip shown and the game's random generator. The
 * fixture resets both, and tests that need a certain pick fix the next draw beforehand.
 */
#include "game/framework/talk/PauseTips.h"

#include "engine/core/QorHashName.h"
#include "engine/core/QorRand.h"
#include "game/framework/talk/TipRecord.h"
#include "game/framework/links/cGameDataLinks.h"
#include "tests/support/game/GameRandomControl.h"
#include "tests/support/game/cFakeWorkLinks.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PauseTipsTest : public testing::Test {
protected:
    void SetUp() override {
        gLastTipId = kNoTip;
        // The last word, 4, is the value PickByWeight compares to show that no draw was made.
        QorRand::game().setState(1, 2, 3, 4);
    }
    void TearDown() override { gLastTipId = kNoTip; }
    cFakeWorkLinks links;
};

using List = std::vector<TipWeight>;

} // namespace

TEST(TipRecord, TheTable) {
    const auto table = getTipTable();
    ASSERT_EQ(table.size(), kTipCount);
    const struct {
        uint32_t id, kind;
        const char* text;
        const char* picture;
        uint32_t subWeapon;
    } rows[] = {
        {0, 0, "TIPS_KESSRIN_00", "Hint_Kessrin03", 1}, {11, 2, "TIPS_KESSRIN_11", "Hint_Kessrin11", 0},
        {14, 0, "TIPS_LUVIRA_02", "Hint_Luvira04", 4},  {24, 1, "TIPS_DREVAN_00", "Hint_Drevan03", 1},
        {32, 0, "TIPS_PALVENA_02", "Hint_Palvena05", 5}, {41, 1, "TIPS_ORVICK_03", "Hint_Orvick06", 4},
        {45, 1, "TIPS_PUMBLE_00", "Hint_Pumble03", 1},  {50, 2, "TIPS_SHOOTING_01", "Hint_Shooting02", 0},
        {51, 2, "TIPS_HYOUTAN_00", "hint_Hyoutan01", 0},
    };
    for (const auto& row : rows) {
        // The id is the index into the table, so records cannot be moved without changing their
        // ids.
        const TipRecord& tip = table[row.id];
        EXPECT_EQ(tip.kind, row.kind) << row.id;
        EXPECT_STREQ(tip.textKey, row.text) << row.id;
        EXPECT_EQ(tip.pictureHash, hashName(row.picture)) << row.id;
        EXPECT_EQ(tip.pictureInHash, hashName((std::string(row.picture) + "_In").c_str())) << row.id;
        EXPECT_EQ(tip.pictureOutHash, hashName((std::string(row.picture) + "_Out").c_str())) << row.id;
        EXPECT_EQ(tip.subWeapon, row.subWeapon) << row.id;
    }
    // Every title key is the text key's title.
    for (const TipRecord& tip : table) {
        // substr(5) drops "TIPS_": TIPS_KESSRIN_00 belongs to TIPS_TITLE_KESSRIN_00.
        EXPECT_EQ(std::string(tip.titleKey), "TIPS_TITLE_" + std::string(tip.textKey).substr(5));
    }
}

TEST_F(PauseTipsTest, PickByWeight) {
    EXPECT_EQ(pickWeightedTip({}), kNoTip);
    EXPECT_EQ(QorRand::game().getW(), 4u);  // an empty list draws nothing

    // A character-2 player with sub-weapon 4: weights 3, 1, 1.
    const List list = {{21, 3}, {22, 1}, {23, 1}};
    // The weights add up to 5. Draw modulo 5 gives 21 for 0 to 2, 22 for 3 and 23 for 4.
    const uint32_t expected[] = {21, 21, 21, 22, 23};
    for (uint32_t r = 0; r < 10; ++r) {
        setNextGameDraw(r + 1000);  // 1000 is a multiple of 5
        EXPECT_EQ(pickWeightedTip(list), expected[r % 5]) << r;
    }
    setNextGameDraw(7);
    // The weights add up to 0, so this has to be caught before a remainder by the sum is taken.
    EXPECT_EQ(pickWeightedTip({{3, 0}, {4, 0}}), kNoTip);
}

// Each builder reads the sub-weapon of its own character. A weapon without a tip of its own leaves
// just the general ones, as weapon 5 does for buildTipListLuvira.
TEST_F(PauseTipsTest, Builders) {
    const struct {
        void (*build)(List&);
        uint32_t character, subWeapon;
        List expected;
    } cases[] = {
        {buildTipListLuvira, 1, 3, {{15, 3}, {16, 1}, {17, 1}}},
        {buildTipListLuvira, 1, 5, {{16, 1}, {17, 1}}},
        {buildTipListTemrick, 2, 4, {{21, 3}, {22, 1}, {23, 1}}},
        {buildTipListDrevan, 3, 1, {{24, 4}, {25, 2}, {26, 2}, {27, 1}, {28, 1}, {29, 1}}},
        {buildTipListPalvena, 4, 5, {{32, 3}, {35, 1}, {36, 1}}},
        {buildTipListPalvena, 4, 3, {{33, 3}, {35, 1}, {36, 1}}},
        {buildTipListOrvick, 5, 4, {{41, 3}, {42, 1}, {43, 1}, {44, 1}}},
        {buildTipListPumble, 6, 2, {{45, 3}, {46, 1}, {47, 1}, {48, 1}}},
    };
    for (const auto& c : cases) {
        links.slot.subWeapons[c.character] = c.subWeapon;
        // The extra entry must still be first after the build; a builder that cleared the list or
        // inserted in front would fail the comparison.
        List list = {{99, 9}};  // builders append
        c.build(list);
        list.erase(list.begin());
        EXPECT_EQ(list, c.expected) << c.character << " " << c.subWeapon;
        links.slot.subWeapons[c.character] = 0;
    }
}

// Flag 96 without 97 changes the weapon tip and adds tip 9; mode word 2 alone changes the weapon
// tip but adds nothing. With weapon 3 that change shows as tip 5 against tip 2. Case B adds tip 10
// and case C tip 11, and the row with flags 97 and 65 on stage 11 shows that B keeps C out.
TEST_F(PauseTipsTest, KessrinConditions) {
    const struct {
        std::vector<uint32_t> flags;
        uint32_t stage, modeWord, subWeapon;
        List expected;
    } cases[] = {
        {{}, 1, 0, 1, {{0, 4}, {6, 1}, {7, 1}, {8, 1}}},
        {{}, 1, 0, 0, {{6, 1}, {7, 1}, {8, 1}}},
        {{96}, 1, 0, 2, {{4, 4}, {6, 1}, {7, 1}, {8, 1}, {9, 2}}},               // A' and so A
        {{}, 1, 2, 3, {{5, 4}, {6, 1}, {7, 1}, {8, 1}}},                         // A by the mode word
        {{96, 97}, 1, 0, 3, {{2, 4}, {6, 1}, {7, 1}, {8, 1}, {10, 2}}},          // B
        {{97}, 11, 0, 0, {{6, 1}, {7, 1}, {8, 1}, {11, 2}}},                     // C, and not B
        {{97, 65}, 11, 0, 0, {{6, 1}, {7, 1}, {8, 1}, {10, 2}}},                 // a companion: B
        {{}, 11, 0, 0, {{6, 1}, {7, 1}, {8, 1}, {11, 2}}},                       // C alone
        {{96}, 11, 2, 4, {{6, 1}, {7, 1}, {8, 1}, {9, 2}, {11, 2}}},             // A', C; no weapon 4
    };
    for (const auto& c : cases) {
        // A fresh slot clears the flags of the row before.
        links.slot = cFakeWorkLinks::Slot();
        for (uint32_t flag : c.flags) links.slot.setFlag(flag);
        links.slot.stage = c.stage;
        links.slot.modeWord = c.modeWord;
        links.slot.subWeapons[0] = c.subWeapon;
        List list;
        buildTipListKessrin(list);
        EXPECT_EQ(list, c.expected) << c.stage << " " << c.modeWord << " " << c.subWeapon;
    }
}

TEST_F(PauseTipsTest, ChoiceByCharacter) {
    links.slot.subWeapons[0] = 1;
    links.slot.subWeapons[7] = 2;
    links.slot.characters[0] = 7;  // the second sword user reads the first character's tips
    setNextGameDraw(0);
    // Player 0 is character 7 with sub-weapon 2, yet tip 0 belongs to sub-weapon 1, so the weapon
    // is read from character 0 as well. A draw of 0 takes the first entry of the list.
    EXPECT_EQ(chooseTip(0), 0u);
    EXPECT_EQ(gLastTipId, 0u);

    // A player without a character gets no builder: nothing fits.
    links.slot.characters[1] = cGameSlotLink::kNoCharacter;
    EXPECT_EQ(chooseTip(1), kNoTip);
    links.hasSlot = false;
    EXPECT_EQ(chooseTip(0), kNoTip);
}

TEST_F(PauseTipsTest, ShootingStageAlternates) {
    links.slot.stage = 10;
    links.hasGameManager = true;
    links.players = 2;  // no rescue tip on the shooting stage
    // On another stage this would call for the rescue tip 51; here it must have no effect.
    links.player[0].inHyoutan = links.player[0].registered = true;
    uint32_t last = chooseTip(0);
    ASSERT_TRUE(last == 49 || last == 50);
    for (int k = 0; k < 20; ++k) {
        const uint32_t id = chooseTip(0);
        // This stage has two tips, and a pick equal to the last one is drawn again, so the answers
        // swap each time.
        EXPECT_EQ(id, last == 49 ? 50u : 49u);
        last = id;
    }
}

TEST_F(PauseTipsTest, TwoPlayersRescueTip) {
    links.hasGameManager = true;
    links.players = 2;
    links.player[0].registered = links.player[1].registered = true;
    gLastTipId = 7;
    // The rescue tip comes up when the draw modulo 100 is below 10: 9 gives it, and 10 further
    // down does not.
    setNextGameDraw(1009);  // 1009 mod 100 is 9
    EXPECT_EQ(chooseTip(0), 51u);
    // The rescue tip is not remembered, so the tip shown before it still counts as the last.
    EXPECT_EQ(gLastTipId, 7u);
    setNextGameDraw(1010);
    EXPECT_NE(chooseTip(0), 51u);
    EXPECT_NE(gLastTipId, 7u);

    gLastTipId = 7;
    links.player[1].inHyoutan = true;
    // With a player in that state the tip no longer depends on the draw; twenty rounds make a
    // lucky run implausible.
    for (int k = 0; k < 20; ++k) EXPECT_EQ(chooseTip(0), 51u);
    EXPECT_EQ(gLastTipId, 7u);
}

// Sixteen picks in a row equal to the last tip give that tip again.
TEST_F(PauseTipsTest, RepeatOnlyAfterSixteenEqualPicks) {
    links.slot.stage = 10;
    // A state whose next sixteen draws all pick 49 (even draws).
    uint32_t seed = 1;
    // Each further even draw halves the chance, so if draws are evenly spread about one seed in
    // 65536 fits. The probe is a generator of its own and leaves the game's untouched.
    for (;; ++seed) {
        QorRand probe(seed, 1, 1, 1);
        int even = 0;
        while (even < 16 && probe.next() % 2 == 0) ++even;
        if (even == 16) break;
    }
    QorRand::game().setState(seed, 1, 1, 1);
    // A twin of the game's generator, moved on by sixteen draws. The states agree at the end only
    // if chooseTip drew exactly as often; with one player there is no extra draw for the rescue
    // tip.
    QorRand after(seed, 1, 1, 1);
    for (int k = 0; k < 16; ++k) after.next();

    gLastTipId = 49;
    EXPECT_EQ(chooseTip(0), 49u);
    EXPECT_EQ(gLastTipId, 49u);
    EXPECT_EQ(QorRand::game().getW(), after.getW());  // exactly sixteen picks
}
