// The player sheets as registered, the getters that read them and the slot accessors.
#include <gtest/gtest.h>

#include <bit>
#include <cstring>
#include <string>
#include <vector>

#include "engine/core/QorHashName.h"
#include "game/app/SystemData.h"
#include "game/framework/sheets/cParamSheet.h"
#include "game/player/PlayerParamSheets.h"
#include "game/player/PlayerSheetGetters.h"
#include "game/player/registry/PlayerGameData.h"
#include "tests/support/game/cGameSlotFixture.h"

namespace {

// Registers the player sheets afresh for each test and checks their contents, the getters that
// read values from them and the slot accessors beside them. Sheets and items are found by the hash
// of their names, so a single different character makes an item unreachable. The registry of
// sheets is shared by the whole process, so it is cleared before registering and again afterwards.
// Getters answer with a neutral value for a character or weapon they do not serve.
class PlayerSheets : public testing::Test {
protected:
    PlayerSheets() {
        clearParamSheets();
        registerPlayerParamSheets();
    }
    ~PlayerSheets() override { clearParamSheets(); }
};

TEST_F(PlayerSheets, TheTwelveSheetsCarryTheirItemsUnderTheirOwnNames) {
    struct Sheet {
        const char* title;
        size_t items;
    };
    const Sheet sheets[] = {
        {"PL:共通項目", 4}, {"PL:ケスリン", 24}, {"PL:ルヴィラ", 8}, {"PL:テムリック", 15},
        {"PL:ドレヴァン", 8}, {"PL:パルヴェナ", 29}, {"PL:オルヴィック", 30}, {"PL:パンブル", 16},
        {"PL:攻撃力:前作キャラ", 26}, {"PL:攻撃力:新キャラ", 20}, {"PL:HP初期最大値", 7}, {"PL:MP消費量", 11},
    };
    for (const Sheet& s : sheets) {
        const cParamSheet& sheet = paramSheetByHash(hashName(s.title));
        // Comparing the title as well proves that the hash led to the sheet meant and not to some
        // other one.
        EXPECT_STREQ(sheet.title.getCStr(), s.title);
        EXPECT_EQ(sheet.entries.size(), s.items) << s.title;
    }
    // Spot checks of names whose characters are easy to get wrong.
    EXPECT_NE(findParamByHash(paramSheetByHash(hashName("PL:ケスリン")), hashName("２段跳躍速度")), nullptr);
    EXPECT_NE(findParamByHash(paramSheetByHash(hashName("PL:MP消費量")), hashName("ドレヴァン[蝙蝠中に1WP消費にかかる時間]")),
              nullptr);
    EXPECT_EQ(getParamValueInt(hashName("PL:テムリック"), hashName("通常攻撃でWP回復するパーセンテージ")), 25u);
    // Comes last, so a failed value lookup earlier in the test would show here.
    EXPECT_TRUE(getParamMisses().empty());
}

TEST_F(PlayerSheets, GettersServeTheirCharactersOnly) {
    cGameSlotFixture slot;
    // Character 1 has no run speed and gets 0, whereas 7 and 0 both answer 2.
    EXPECT_EQ(getCharacterRunSpeed(1), 0.0f);
    EXPECT_EQ(getCharacterRunSpeed(7), 2.0f);
    EXPECT_EQ(getCharacterRunSpeed(0), 2.0f);
    EXPECT_EQ(getCharacterInitialMaxLife(7), 12.0f);
    EXPECT_EQ(getCharacterInitialMaxLife(6), 14.0f);
    EXPECT_EQ(getCharacterInitialMaxLife(8), 0.0f);
    // Compared by bit pattern because the value is not a tidy decimal: 0x3faaaaa8 is about
    // 1.333333, three float steps below the float nearest to 4/3. Recomputing it as a fraction
    // would give another number.
    EXPECT_EQ(std::bit_cast<uint32_t>(getCharacterWalkSpeed(3)), 0x3faaaaa8u);
    EXPECT_EQ(std::bit_cast<uint32_t>(getCharacterWalkAccel(0)), 0x3faaaaa8u);
    EXPECT_EQ(std::bit_cast<uint32_t>(getCharacterJumpSpeed(4)), 0x40924923u);
    EXPECT_EQ(getCharacterJumpSpeed(0), 3.6f);
    EXPECT_EQ(getCharacterDoubleJumpSpeed(2), 0.0f);
    EXPECT_EQ(getCharacterStairsWalkSpeed(8), 0.0f);

    // Weapon 0 means nothing equipped, and the answer is then 100 whatever the character.
    for (uint32_t id = 0; id < 9; ++id) EXPECT_EQ(getSubWeaponCost(id, 0, 0), 100u) << id;
    struct Cost {
        uint32_t id, weapon, part, cost;
    };
    // The third number matters for some weapons: character 3 with weapon 4 and part 2 costs 2.
    // Character 9 does not exist and falls back to 100.
    for (const Cost& c : {Cost{2, 3, 0, 15}, Cost{3, 4, 2, 2}, Cost{0, 5, 0, 2}, Cost{7, 3, 0, 4}, Cost{1, 3, 0, 6},
                          Cost{6, 1, 0, 1}, Cost{5, 4, 0, 1}, Cost{9, 1, 0, 100}}) {
        EXPECT_EQ(getSubWeaponCost(c.id, c.weapon, c.part), c.cost) << c.id << " " << c.weapon;
    }
    EXPECT_EQ(getWpConsumeInterval(6), 20.0f);
    // A character without an interval of its own gets 1 and not 0.
    EXPECT_EQ(getWpConsumeInterval(0), 1.0f);
}

TEST_F(PlayerSheets, SpriteFilesFollowTheCostumes) {
    cGameSlotFixture slot;
    EXPECT_STREQ(getCharacterOsbName(7), "PlKessrin2.osb");
    EXPECT_EQ(getCharacterOsbName(0xff), nullptr);
    std::vector<QorKEMString> names;
    addPlayerOsbNames(names);
    ASSERT_EQ(names.size(), 12u);
    EXPECT_STREQ(names.back().getCStr(), "PlPalvena.osb");
    uint32_t* costume = SystemData::cSystemData::instance()->params().costume;
    // Character 4 has a second costume in the list of files, character 1 has none.
    costume[4] = costume[1] = 1;
    // The plain name getter does not follow the costume for character 4, while the list below
    // carries the prefixed name.
    EXPECT_STREQ(getCharacterOsbName(4), "PlPalvena.osb");
    // For character 1 the same costume leaves no name at all, so a caller must be ready for null.
    EXPECT_EQ(getCharacterOsbName(1), nullptr);
    names.clear();
    addPlayerOsbNames(names);
    EXPECT_STREQ(names.back().getCStr(), "Addon:1:PlPalvena.osb");
}

// The setters cap at the top: 250 lives become 100, 99 points become the maximum of 20 and 50 life
// becomes 10.
TEST_F(PlayerSheets, SlotAccessorsKeepTheirLimitsAndGiveNeutralAnswersWithoutASlot) {
    cGameSlotFixture slot;
    slot.join({0, 2}).setWeaponPoints(5, 20);
    setCurrentLives(250);
    EXPECT_EQ(getCurrentLives(), 100u);
    setCurrentWeaponPoints(99);
    EXPECT_EQ(getCurrentWeaponPoints(), 20u);
    setCurrentCharacterLife(2, -3.0f);
    // Life has no lower limit here: a negative value is stored as it is.
    EXPECT_EQ(getCurrentCharacterLife(2), -3.0f);
    setCurrentCharacterLife(2, 50.0f);
    EXPECT_EQ(getCurrentCharacterLife(2), 10.0f);
    slot.setSubWeapon(2, 3);
    EXPECT_EQ(getCharacterSubWeapon(2), 3u);
    clearCharacterSubWeapon(2);
    EXPECT_EQ(getCharacterSubWeapon(2), 0u);
    slot.setDifficulty(2);
    setCurrentLives(3);
    // On this difficulty the answer stays 100 although 3 was written just before.
    EXPECT_EQ(getCurrentLives(), 100u);

    slot.deselect();
    // From here on no slot is selected: character numbers answer 0xff and amounts answer 0.
    EXPECT_EQ(getPlayerCharacter(0), 0xffu);
    EXPECT_EQ(getCurrentLives(), 0u);
    EXPECT_EQ(getCurrentWeaponPoints(), 0u);
    EXPECT_EQ(getCurrentCharacterLife(0), 0.0f);
    EXPECT_EQ(getCharacterSubWeapon(0), 0u);
    EXPECT_EQ(getDefenceBonus(), 0.0f);
    EXPECT_EQ(getNextCharacterForward(0), 0xffu);
    // Nothing to compare: the setters just have to return when there is no slot to write to.
    setCurrentLives(5);
    setCurrentCharacterLife(0, 1.0f);
}

} // namespace
