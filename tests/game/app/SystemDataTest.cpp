// The system data: its record byte for byte, its reset and its language, and what it pushes into
// the input manager, the application object and the font engine.
#include "GameAppFixture.h"

#include "SystemDataSample.h"
#include "game/app/SystemData.h"
#include "game/framework/helpers/SlotQueries.h"
#include "game/framework/links/cSystemDataLinks.h"
#include "game/framework/links/cWorkLinks.h"

#include <array>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using Record = std::array<uint8_t, SystemData::cSystemData::kRecordSize>;

// What fillNonDefault's data must give, built from the record's table.
Record expectedRecord() {
    // Starts with all bytes zero, so the gaps between the fields are checked as well. Bytes 0 to 3
    // stay zero, and a record with another value in byte 0 is refused.
    Record r{};
    for (int i = 0; i < 4; ++i) r[4 + i] = uint8_t(60 + i);
    for (int player = 0; player < 2; ++player) {
        for (int action = 0; action < 10; ++action) {
            // The four tables start 64 bytes apart, at 8, 72, 136 and 200. Within a table the
            // players are 16 bytes apart and use ten of them: player 1's action 9 in the first
            // table lies at 8 + 16 + 9 = 33 and holds 1 + 10 + 9 = 20.
            r[8 + player * 16 + action] = uint8_t(1 + player * 10 + action);
            r[72 + player * 16 + action] = uint8_t(21 + player * 10 + action);
            r[136 + player * 16 + action] = uint8_t(41 + player * 10 + action);
            r[200 + player * 16 + action] = uint8_t(61 + player * 10 + action);
        }
    }
    r[264] = 17;
    r[268] = 10;
    // 0.5 * 255 is 127.5, and the fraction is cut off.
    r[269] = 127;
    r[270] = 7;
    r[271] = 9;
    const uint8_t bossRush[5] = {1, 1, 0, 1, 0};
    for (int i = 0; i < 5; ++i) r[272 + i] = bossRush[i];
    // A costume is 32 bits wide in memory and a single byte in the record, so the sample keeps to
    // 200 ... 215.
    for (int i = 0; i < 16; ++i) r[280 + i] = uint8_t(200 + i);
    // The flags are stored with the lowest byte first: 0xA1B2C3D4 begins with D4.
    r[296] = 0xD4, r[297] = 0xC3, r[298] = 0xB2, r[299] = 0xA1;
    return r;
}

class SystemDataTest : public GameAppFixture {
protected:
    // Uses EXPECT, since ASSERT cannot be used in a function that returns a value. After a failed
    // write the caller gets whatever the record holds by then.
    Record recordOf(const SystemData::cSystemData& data) {
        Record record{};
        EXPECT_TRUE(data.writeSystemRecord(record));
        return record;
    }
};

TEST_F(SystemDataTest, TheRecordHoldsEveryFieldAtItsOffsetAndZeroesElsewhere) {
    SystemData::cSystemData data;
    fillNonDefault(data);
    const Record written = recordOf(data);
    const Record expected = expectedRecord();
    for (size_t offset = 0; offset < written.size(); ++offset) {
        // The casts make a failure print numbers, as uint8_t would be printed as a character.
        EXPECT_EQ(int(written[offset]), int(expected[offset])) << "offset " << offset;
    }
    // One byte too few: the last byte of the flags belongs at offset 299.
    std::array<uint8_t, 299> tooShort{};
    EXPECT_FALSE(data.writeSystemRecord(tooShort));
}

TEST_F(SystemDataTest, ReadingTheRecordBackRestoresEveryFieldItReads) {
    SystemData::cSystemData source;
    fillNonDefault(source);
    // The sample's own pad codes start at 41, so two real buttons are put in here for the check of
    // the button texts.
    source.params().option.padA[0][1] = 3;  // the first player jumps on "Y", the second on "A"
    source.params().option.padA[1][1] = 0;
    const Record record = recordOf(source);

    SystemData::cSystemData data;
    // Set beforehand to show that reading a record clears it.
    data.params().changed = 1;
    ASSERT_TRUE(data.readSystemRecord(record));
    const auto& p = data.params();
    const auto& s = source.params();
    EXPECT_EQ(p.currentSlot, 17u);
    EXPECT_TRUE(std::equal(std::begin(p.option.moveKeys), std::end(p.option.moveKeys), s.option.moveKeys));
    EXPECT_EQ(0, std::memcmp(p.option.keyA, s.option.keyA, sizeof p.option.keyA));
    EXPECT_EQ(0, std::memcmp(p.option.keyB, s.option.keyB, sizeof p.option.keyB));
    EXPECT_EQ(0, std::memcmp(p.option.padA, s.option.padA, sizeof p.option.padA));
    EXPECT_EQ(0, std::memcmp(p.option.padB, s.option.padB, sizeof p.option.padB));
    EXPECT_EQ(p.option.language, 10u);
    // Not 0.5 again: the byte 127 gives 127 / 255, about 0.498.
    EXPECT_EQ(p.option.fractionOption, 127.0f / 255.0f);
    // The record holds 7 here, but the freshly made data keeps its own 2.
    EXPECT_EQ(p.option.optionC, 2u) << "written, never read";
    EXPECT_EQ(p.option.optionD, 0u) << "written, never read";
    EXPECT_EQ((std::vector<uint32_t>{p.bossRushDifficulty, p.bossRushBossDifficulty, p.bossRushOption,
                                     p.bossRushOption2, p.bossRushOption3}),
              (std::vector<uint32_t>{1, 1, 0, 1, 0}));
    EXPECT_TRUE(std::equal(std::begin(p.costume), std::end(p.costume), s.costume));
    EXPECT_EQ(p.flags, 0xA1B2C3D4u);
    EXPECT_EQ(p.changed, 0);

    // The loaded assignment reaches the input manager and the first player's button texts.
    EXPECT_EQ(manager->player(1).actions[4][0].code, 15u);
    // The fourth binding comes from padB: player 1, action 4 is 61 + 10 + 4 = 75.
    EXPECT_EQ(manager->player(1).actions[4][3].code, 75u);
    EXPECT_EQ(manager->player(0).directionSets[0].right, 63u);
    // The record carries codes and no device ids, so the binding stays on pad 16.
    EXPECT_EQ(manager->player(0).actions[1][2].deviceId, 16u);
    EXPECT_EQ(glyphAlias("Jump"), "Durango_BtnY") << "the first player's buttons name the glyphs";
    EXPECT_EQ(application->localParams->languageKind, 10);
    EXPECT_EQ(std::string(fonts().language.getCStr()), "zh-tw");
}

TEST_F(SystemDataTest, ARecordOfAnotherVersionChangesNothing) {
    SystemData::cSystemData source;
    fillNonDefault(source);
    Record record = recordOf(source);
    // Byte 0 is zero in a record that is accepted, so a 1 makes it one of another version.
    record[0] = 1;

    SystemData::cSystemData data;
    const Record before = recordOf(data);
    // A marker in the manager. Any push of the assignment would overwrite it.
    manager->players[0].actions[1][2].code = 55;
    EXPECT_FALSE(data.readSystemRecord(record));
    EXPECT_EQ(recordOf(data), before);
    EXPECT_EQ(data.params().changed, 0);
    EXPECT_EQ(manager->player(0).actions[1][2].code, 55u) << "nothing was pushed";
    EXPECT_FALSE(data.readSystemRecord(std::span<const uint8_t>(record.data(), 299)));
}

// A byte that is out of range is ignored alone: the read succeeds and the field keeps the sample's
// value. The rows sit on the limits, so difficulty 2 and language 11 are taken while 3 and 12 are
// not.
TEST_F(SystemDataTest, OutOfRangeOptionBytesKeepThePresentValues) {
    struct Case {
        const char* name;
        size_t offset;
        uint8_t byte;
        std::function<uint32_t(const SystemData::cSystemData&)> field;
        uint32_t expected;
    };
    const std::vector<Case> cases = {
        {"boss-rush difficulty 3 is kept", 272, 3, [](auto& d) { return d.params().bossRushDifficulty; }, 1},
        {"boss-rush difficulty 2 is taken", 272, 2, [](auto& d) { return d.params().bossRushDifficulty; }, 2},
        {"boss difficulty 2 is kept", 273, 2, [](auto& d) { return d.params().bossRushBossDifficulty; }, 1},
        {"option 1 of 1 is taken", 274, 1, [](auto& d) { return d.params().bossRushOption; }, 1},
        {"option 2 of 9 is kept", 275, 9, [](auto& d) { return d.params().bossRushOption2; }, 1},
        {"option 3 of 2 is kept", 276, 2, [](auto& d) { return d.params().bossRushOption3; }, 0},
        // Past the twelve languages every text look-up would find nothing.
        {"language 12 is kept", 268, 12, [](auto& d) { return d.params().option.language; }, 10},
        {"language 255 is kept", 268, 255, [](auto& d) { return d.params().option.language; }, 10},
        {"language 11 is taken", 268, 11, [](auto& d) { return d.params().option.language; }, 11},
    };
    for (const Case& c : cases) {
        // New data for each row, so that a value taken in one row is not the present value of the
        // next.
        SystemData::cSystemData data;
        fillNonDefault(data);
        Record record = recordOf(data);
        record[c.offset] = c.byte;
        ASSERT_TRUE(data.readSystemRecord(record)) << c.name;
        EXPECT_EQ(c.field(data), c.expected) << c.name;
    }
}

// A refused language byte must not run the language change at all. fallbackLanguage shows this: it
// is -1 until a language is applied, and setLanguage with a new value turns it into 0.
TEST_F(SystemDataTest, AKeptLanguageLeavesTheApplicationAndTheFontsAlone) {
    SystemData::cSystemData data;
    Record record = recordOf(data);
    record[268] = 40;
    const uint32_t before = data.params().option.language;
    const std::string fontLanguage = fonts().language.getCStr();
    ASSERT_TRUE(data.readSystemRecord(record));
    EXPECT_EQ(data.params().option.language, before);
    EXPECT_EQ(application->localParams->fallbackLanguage, -1);
    EXPECT_EQ(std::string(fonts().language.getCStr()), fontLanguage);
}

TEST_F(SystemDataTest, TheFractionOptionIsSavedTimes255Truncated) {
    SystemData::cSystemData data;
    data.params().option.fractionOption = 0.5f;
    Record record = recordOf(data);
    EXPECT_EQ(record[269], 127);
    // Reading back gives 127 / 255 and not the 0.5 that was saved. This rounding does not count as
    // a change.
    ASSERT_TRUE(data.readSystemRecord(record));
    EXPECT_EQ(data.params().option.fractionOption, 127.0f / 255.0f);
    EXPECT_EQ(data.params().changed, 0);
}

TEST_F(SystemDataTest, ResetGivesTheDefaultsUnchangedAndKeepsSlotAndBossRushOptions) {
    SystemData::cSystemData data;
    fillNonDefault(data);
    // The sample does not fill this option, so it gets its value here for the check that reset
    // keeps it.
    data.params().bossRushOption4 = 0;
    data.params().changed = 1;
    // Spoils the assignment of both players, so reset has to push to each of them and not just
    // change its own fields.
    for (auto& action : manager->players[1].actions) action[2].code = 99;
    manager->players[0].directionSets[0].up = 99;

    data.reset();
    const auto& p = data.params();
    // Bits 1 and 20 replace the sample's flags completely.
    EXPECT_EQ(p.flags, (1u << 1) | (1u << 20));
    EXPECT_EQ(p.changed, 0);
    EXPECT_EQ(p.currentSlot, 17u);
    EXPECT_EQ((std::vector<uint32_t>{p.bossRushDifficulty, p.bossRushBossDifficulty, p.bossRushOption,
                                     p.bossRushOption2, p.bossRushOption3, p.bossRushOption4}),
              (std::vector<uint32_t>{1, 1, 0, 1, 0, 0}));
    EXPECT_EQ(p.option.fractionOption, 1.0f);
    EXPECT_TRUE(std::all_of(std::begin(p.costume), std::end(p.costume), [](uint32_t c) { return c == 0; }));
    EXPECT_EQ(p.option.optionC, 7u) << "not an assignment: reset leaves it";

    // The manager holds the built-in assignment again, both players.
    const Input::cPlayerRecord afterReset[2] = {manager->player(0), manager->player(1)};
    // Overwrites the manager with the built-in assignment to compare against, which is why the
    // state after the reset was copied first.
    manager->setDefaults();
    for (int player = 0; player < 2; ++player) {
        const auto& got = afterReset[player];
        const auto& want = manager->player(player);
        EXPECT_EQ(0, std::memcmp(got.actions, want.actions, sizeof got.actions)) << player;
        EXPECT_EQ(0, std::memcmp(got.directionSets, want.directionSets, sizeof got.directionSets)) << player;
    }
    // The texts follow the pad buttons that were reset: jumping is on button 0 again, where the
    // record test above had put it on 3.
    EXPECT_EQ(glyphAlias("Jump"), "Durango_BtnA");
    EXPECT_EQ(glyphAlias("Hyoutan"), "Durango_BtnBack");
    EXPECT_EQ(glyphAlias("CharaChangeL"), "Durango_BtnRB");
}

TEST_F(SystemDataTest, ResetTakesJapaneseOrElseEnglishFromThePlatform) {
    struct Case {
        const char* locale;
        uint32_t language;
        const char* code;
    } cases[] = {{"ja_JP.UTF-8", 0, "ja"}, {"fr_FR.UTF-8", 1, "en"}, {"de_DE", 1, "en"}};
    for (const Case& c : cases) {
        // Set before the data is made, because the constructor already picks its language from it.
        locale = c.locale;
        SystemData::cSystemData data;
        EXPECT_EQ(data.params().option.language, c.language) << c.locale << " (constructed)";
        // Moves away from the platform's language and sets the changed mark, so reset has both to
        // undo.
        data.setLanguage(5);
        data.reset();
        EXPECT_EQ(data.params().option.language, c.language) << c.locale;
        EXPECT_EQ(application->localParams->languageKind, int32_t(c.language)) << c.locale;
        EXPECT_EQ(std::string(fonts().language.getCStr()), c.code) << c.locale;
        EXPECT_EQ(data.params().changed, 0) << c.locale;
    }
}

// The present value is a complete no-op, with no mark, no change in the application and none in
// the fonts. A new value does all of these in the one call.
TEST_F(SystemDataTest, SetLanguageMarksAndAppliesOnlyANewValue) {
    SystemData::cSystemData data;
    const uint32_t present = data.params().option.language;
    const std::string fontLanguage = fonts().language.getCStr();
    data.setLanguage(present);
    EXPECT_EQ(data.params().changed, 0);
    EXPECT_EQ(application->localParams->fallbackLanguage, -1);
    EXPECT_EQ(std::string(fonts().language.getCStr()), fontLanguage);

    data.setLanguage(10);
    EXPECT_EQ(data.params().changed, 1);
    EXPECT_EQ(data.params().option.language, 10u);
    EXPECT_EQ(application->localParams->languageKind, 10);
    EXPECT_EQ(application->localParams->fallbackLanguage, 0);
    EXPECT_EQ(std::string(fonts().language.getCStr()), "zh-tw");
}

TEST_F(SystemDataTest, ApplyKeyConfigWritesCodesOnlyAndDirectionKeysForTheFirstPlayerOnly) {
    SystemData::cSystemData data;
    fillNonDefault(data);
    for (auto& record : manager->players) {
        for (auto& action : record.actions) {
            // Device 3 is no built-in id, so it shows whether applying the codes touches the
            // devices.
            for (Input::cBinding& binding : action) binding.deviceId = 3;
        }
        record.directionSets[0] = {3, 99, 99, 99, 99};
    }

    // Player 1's action 9 takes its four codes from the four tables: 1 + 19 = 20, 21 + 19 = 40, 41
    // + 19 = 60 and 61 + 19 = 80.
    data.applyKeyConfig(1);
    const auto& second = manager->player(1);
    EXPECT_EQ((std::vector<uint32_t>{second.actions[9][0].code, second.actions[9][1].code, second.actions[9][2].code,
                                     second.actions[9][3].code}),
              (std::vector<uint32_t>{20, 40, 60, 80}));
    EXPECT_EQ(second.actions[9][2].deviceId, 3u);
    EXPECT_EQ(second.directionSets[0].up, 99u) << "the direction keys are the first player's";
    EXPECT_EQ(manager->player(0).actions[0][0].code, 16u) << "the other player is left alone";

    // For player 0 the four move keys go into direction set 0 as up, down, left and right. Its
    // device id stays at 3.
    data.applyKeyConfig(0);
    const auto& first = manager->player(0);
    const auto& keys = first.directionSets[0];
    EXPECT_EQ((std::vector<uint32_t>{keys.deviceId, keys.up, keys.down, keys.left, keys.right}),
              (std::vector<uint32_t>{3, 60, 61, 62, 63}));
    EXPECT_EQ(first.actions[0][0].code, 1u);
    EXPECT_EQ(first.actions[0][0].deviceId, 3u);
}

// The link finds the data from its construction to its destruction, without any registering by the
// test. The inner scope ends that life before the last check.
TEST_F(SystemDataTest, ItAnswersTheFrameworksLinkWhileItLives) {
    {
        SystemData::cSystemData data;
        ASSERT_EQ(cWorkLinks::systemData().current(), &data);
        // Goes through the link to this object. New data starts with no flags set, unlike after a
        // reset, so bit 3 is the only one.
        setSystemDataFlag(3);
        EXPECT_EQ(data.params().flags, 1u << 3);
        EXPECT_EQ(data.params().changed, 1);
    }
    EXPECT_EQ(cWorkLinks::systemData().current(), nullptr);
}

} // namespace

TEST_F(SystemDataTest, TheApplicationSetsTheFontsUpInItsLanguage) {
    delete application;
    // A wrong language and an empty colour list, so the checks pass only if the constructor sets
    // up both.
    fonts().language = QorKEMString("ko");
    fonts().colorNames.clear();
    application = new sApplication();
    EXPECT_STREQ(fonts().language.getCStr(), "en") << "the platform's language is English";
    EXPECT_EQ(fonts().colorNames.size(), 10u);
    EXPECT_EQ(glyphAlias("BtnA"), "Durango_BtnB");
}
