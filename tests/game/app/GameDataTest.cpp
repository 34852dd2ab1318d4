/*
 * Exercises a game-data entry through its life: a new game, play, scoring, and the save record it
 * is written to and read from. The record tests fill an entry with distinct values, pin the byte
 * offsets, then read the bytes into another entry, which also has to rebuild what the record does
 * not carry. The remaining tests change an entry's fields directly and call one operation at a
 * time. Several results depend on the selected slot, because slot 32 follows the boss rush rules,
 * so those tests call selectSlot first.
 */
#include "tests/game/app/GameDataFixture.h"

#include "game/framework/work/cHitWork.h"

#include <array>
#include <set>
#include <vector>

using GameData::cGameData;
using GameData::kNoCharacter;

namespace {

// Flag 80, for example, is bit 16 of word 2.
void setBit(uint32_t (&flags)[4], uint32_t flag) { flags[flag / 32] |= 1u << (flag % 32); }

// The bytes are stored lowest first, so 0xdeadbeef lies in the record as ef be ad de. The top byte
// is cast before its shift because a byte promotes to a signed int, and 0xde shifted by 24 would
// reach the sign bit.
uint32_t read32(const std::vector<uint8_t>& record, std::size_t at) {
    return record[at] | record[at + 1] << 8 | record[at + 2] << 16 | static_cast<uint32_t>(record[at + 3]) << 24;
}

// Every field of the entry set to a value of its own.
void fillEntry(cGameData& entry) {
    cGameData::LocalParams& p = entry.params();
    p.episode = 3;
    p.optionWord = 2;
    p.difficulty = 1;
    p.stage = 5;
    p.playTime = 0x01020304;
    p.stageMapSeed = 0xdeadbeef;
    // Word 2 becomes 0x33330002, and its bits 16 and 17 are flags 80 and 81. The maximum life
    // expected after a load depends on both of them.
    for (uint32_t w = 0; w < 4; ++w) p.flags[w] = 0x11110000u * (w + 1) + w;
    setBit(p.flags, 80);
    p.player.lives = 7;
    for (uint32_t c = 0; c < 16; ++c) p.player.level[c] = c + 1;
    for (uint32_t s = 0; s < 14; ++s) {
        p.stageStatus[s] = 0x100 + s;
        p.stageWord[s] = 0x200 + s;
        // Four words per stage and a step of 16 keep the values apart: stage 2 holds 32 to 35,
        // stage 3 holds 48 to 51.
        for (uint32_t w = 0; w < 4; ++w) p.stageStart[s].flags[w] = s * 16 + w;
        p.stageStart[s].player.lives = s + 1;
        for (uint32_t c = 0; c < 16; ++c) p.stageStart[s].player.level[c] = s + c;
    }
    // This time differs from kNow, so a loaded time can be told from one taken from the clock.
    getLocalDateTime(1600000000, p.saveTime);
}

} // namespace

TEST_F(GameDataFixture, SaveRecordLaysOutEveryFieldAndItsZeroAreas) {
    fillEntry(entry());
    // The buffer starts as 0xaa, so the areas expected to be zero pass only if the writer clears
    // them itself.
    std::vector<uint8_t> record(GameData::kRecordSize, 0xaa);
    ASSERT_TRUE(entry().writeSaveRecord(record));
    EXPECT_EQ(read32(record, 0), 1u);
    EXPECT_EQ(record[4], 3);
    EXPECT_EQ(record[5], 2);
    EXPECT_EQ(record[6], 1);
    EXPECT_EQ(record[7], 5);
    EXPECT_EQ(read32(record, 8), 1600000000u);
    EXPECT_EQ(read32(record, 12), 0u);
    EXPECT_EQ(read32(record, 16), 0x01020304u);
    EXPECT_EQ(read32(record, 20), 0xdeadbeefu);
    for (uint32_t w = 0; w < 4; ++w) EXPECT_EQ(read32(record, 24 + 4 * w), entry().params().flags[w]);
    EXPECT_EQ(record[40], 7);
    for (uint32_t c = 0; c < 16; ++c) EXPECT_EQ(record[44 + c], c + 1);
    for (uint32_t s = 0; s < 14; ++s) {
        // Status and word alternate, 8 bytes per stage, so the 14 pairs end at 64 + 8 * 14 = 176,
        // where a zero area begins.
        EXPECT_EQ(read32(record, 64 + 8 * s), 0x100 + s);
        EXPECT_EQ(read32(record, 68 + 8 * s), 0x200 + s);
        // A stage start takes 40 bytes: 16 of flags, one of lives, three zero, 16 of levels, four
        // zero. Stage 13 begins at 320 + 40 * 13 = 840 and ends at 880, where the last zero area
        // begins.
        const std::size_t at = 320 + 40 * s;
        for (uint32_t w = 0; w < 4; ++w) EXPECT_EQ(read32(record, at + 4 * w), s * 16 + w);
        EXPECT_EQ(record[at + 16], s + 1);
        for (uint32_t c = 0; c < 16; ++c) EXPECT_EQ(record[at + 20 + c], s + c);
        for (std::size_t z : {at + 17, at + 18, at + 19, at + 36, at + 37, at + 38, at + 39}) EXPECT_EQ(record[z], 0) << z;
    }
    // Each pair is a half-open range: the first offset is checked and the second is not.
    std::vector<std::pair<std::size_t, std::size_t>> zeros = {{41, 44}, {60, 64}, {176, 320}, {880, 1600}};
    for (auto [from, to] : zeros) {
        for (std::size_t i = from; i < to; ++i) EXPECT_EQ(record[i], 0) << i;
    }
}

TEST_F(GameDataFixture, SaveRecordReadsBackAndDerivesTheRest) {
    fillEntry(entry());
    std::vector<uint8_t> record(GameData::kRecordSize);
    entry().writeSaveRecord(record);
    cGameData& loaded = entry(1);
    // The record has no place for the score. A leftover 55 shows that reading sets it to 0 and
    // does not just leave it alone.
    loaded.params().score = 55;
    ASSERT_TRUE(loaded.readSaveRecord(record));
    const cGameData::LocalParams& p = loaded.params();
    EXPECT_EQ(p.changed, 0);
    EXPECT_EQ(p.episode, 3u);
    EXPECT_EQ(p.bossDifficulty, 1u);
    EXPECT_EQ(p.score, 0u);
    EXPECT_EQ(p.saveTime.time, 1600000000);
    EXPECT_EQ(p.stage, 5u);
    EXPECT_EQ(p.player.lives, 7u);
    EXPECT_EQ(p.player.character[0], 0u);
    EXPECT_EQ(p.player.character[1], kNoCharacter);
    // The weapon points are not in the record either; 5 and 20 are what a new game of difficulty 1
    // gets.
    EXPECT_EQ(p.player.weaponPoints, 5u);
    EXPECT_EQ(p.player.maxWeaponPoints, 20u);
    // Initial 10 for character 0, plus the final episode's item for each of flags 80 and 81.
    EXPECT_FLOAT_EQ(p.player.maxLife[0], 16.0f);
    EXPECT_FLOAT_EQ(p.player.life[0], 16.0f);
    EXPECT_EQ(p.player.level[15], 16u);
    // The level word is what the players read as the equipped sub-weapon, so a loaded slot keeps
    // each character's sub-weapon.
    EXPECT_EQ(loaded.getSubWeapon(3), 4u);
    EXPECT_EQ(p.stageStatus[13], 0x10du);
    EXPECT_EQ(p.stageStart[2].player.lives, 3u);
    EXPECT_EQ(p.stageStart[2].player.character[1], kNoCharacter);
    EXPECT_EQ(p.stageStart[2].player.weaponPoints, 5u);
    // The record carries the seed and not the map, so the loaded map must equal one built afresh
    // from 0xdeadbeef. A change to how the map is drawn would therefore change the parties of
    // existing saves.
    GameData::StageCharacterMap expected;
    GameData::buildStageCharacterMap(expected, 0xdeadbeef);
    EXPECT_EQ(p.stageCharacters, expected);
    // Writing the loaded entry again must give the same bytes, so reading may not drop or alter a
    // stored field.
    std::vector<uint8_t> again(GameData::kRecordSize);
    loaded.writeSaveRecord(again);
    EXPECT_EQ(again, record);
}

TEST_F(GameDataFixture, SaveRecordRefusalsAndRepairs) {
    std::vector<uint8_t> record(GameData::kRecordSize);
    fillEntry(entry());
    entry().writeSaveRecord(record);
    // A first word of 2 instead of 1 makes the read fail. The entry then shows episode 5 and
    // difficulty 3, not the 3 and 1 that the record holds.
    record[0] = 2;
    EXPECT_FALSE(entry(1).readSaveRecord(record));
    EXPECT_EQ(entry(1).params().episode, 5u);
    EXPECT_EQ(entry(1).params().difficulty, 3u);
    EXPECT_FALSE(entry(1).readSaveRecord(std::span<const uint8_t>(record.data(), 100)));

    struct Case { uint8_t episode, stage; uint32_t loaded; };
    // Stages 0, 14 and 200 give way to the episode's first stage, which is 1 for episodes 0 and 12
    // for episode 3. Stage 13 is still accepted as it stands.
    for (Case c : {Case{0, 0, 1}, Case{0, 14, 1}, Case{3, 0, 12}, Case{3, 200, 12}, Case{1, 13, 13}}) {
        // Writing the record anew in each round brings the first word back to 1 and undoes the
        // edits of the round before.
        entry().writeSaveRecord(record);
        record[4] = c.episode;
        record[7] = c.stage;
        // Bytes 8 to 15 hold the save time. A time of zero is replaced on reading by the present
        // time, here kNow.
        for (int i = 8; i < 16; ++i) record[i] = 0;
        ASSERT_TRUE(entry(1).readSaveRecord(record));
        EXPECT_EQ(entry(1).params().stage, c.loaded) << int(c.episode) << " " << int(c.stage);
        EXPECT_EQ(entry(1).params().saveTime.time, kNow);
    }
}

TEST_F(GameDataFixture, ADifficultyOutsideTheTablesReadsTheLastRowAndKeepsItsWord) {
    std::vector<uint8_t> record(GameData::kRecordSize);
    entry().params().episode = 0;
    entry().writeSaveRecord(record);
    // Byte 6 is the difficulty. The entry keeps the 200, while the points come out as 10 and 40,
    // as for a new game of difficulty 2. Code that indexes a table by this word has to limit it
    // first.
    record[6] = 200;
    ASSERT_TRUE(entry().readSaveRecord(record));
    EXPECT_EQ(entry().params().difficulty, 200u);
    EXPECT_EQ(entry().params().player.weaponPoints, 10u);
    EXPECT_EQ(entry().params().player.maxWeaponPoints, 40u);
    // Empty entries carry difficulty 3.
    GameData::resetAllForVisit();
    EXPECT_EQ(entry(7).params().difficulty, 3u);
    EXPECT_EQ(entry(7).params().player.lives, 3u);
    EXPECT_EQ(entry(7).params().player.maxWeaponPoints, 40u);
}

TEST_F(GameDataFixture, NewGameByEpisodeAndBossRush) {
    struct Case {
        uint32_t slot, episode, difficulty, lives, points, maxPoints, stage;
        std::set<uint32_t> joined;
        std::set<uint32_t> storyFlags;
    };
    // The joined set lists characters whose flag 64 + c must be set; the flags of the others, up
    // to character 7, must be clear. Episode 3 starts at stage 12, and the row with slot 32 is the
    // boss rush, with no lives, full points and all seven characters.
    const std::vector<Case> cases = {
        {0, 0, 0, 3, 5, 20, 1, {0}, {}},
        {0, 1, 1, 3, 5, 20, 1, {0, 5, 6}, {96}},
        {0, 2, 2, 3, 10, 40, 1, {0, 1, 2, 3}, {97}},
        {0, 3, 0, 3, 5, 20, 12, {0}, {97}},
        {0, 4, 1, 3, 5, 20, 1, {2}, {}},
        {32, 0, 1, 0, 30, 30, 13, {0, 1, 2, 3, 4, 5, 6}, {}},
    };
    for (const Case& c : cases) {
        selectSlot(c.slot);
        QorRand::game().setState(1, 2, 3, 4);
        // A second generator with the same state predicts the seed. It must be the first draw of
        // newGame, so a draw added ahead of it would change the seed and fail here.
        QorRand expectedDraw(1, 2, 3, 4);
        cGameData& e = entry(c.slot);
        e.newGame(c.episode, c.difficulty, 1, 0, 2);
        const cGameData::LocalParams& p = e.params();
        SCOPED_TRACE(testing::Message() << "slot " << c.slot << " episode " << c.episode);
        EXPECT_EQ(p.changed, 1);
        EXPECT_EQ(p.player.lives, c.lives);
        EXPECT_EQ(p.player.weaponPoints, c.points);
        EXPECT_EQ(p.player.maxWeaponPoints, c.maxPoints);
        EXPECT_EQ(p.stage, c.stage);
        EXPECT_EQ(p.stageStatus[c.stage], 1u);
        const bool bossRush = c.slot == 32;
        // An ordinary slot starts characters 0 and 7 at level 1 and character 4 at level 2. The
        // boss rush starts them at 0, and getSubWeapon must agree with the level word in both.
        EXPECT_EQ(p.player.level[0], bossRush ? 0u : 1u);
        EXPECT_EQ(p.player.level[4], bossRush ? 0u : 2u);
        EXPECT_EQ(p.player.level[7], bossRush ? 0u : 1u);
        EXPECT_EQ(p.player.level[8], 0u);
        EXPECT_EQ(e.getSubWeapon(4), p.player.level[4]);
        EXPECT_FLOAT_EQ(p.player.maxLife[1], 11.0f);
        // The life sheet has seven rows, so there is none for character 8 and its life stays 0.
        EXPECT_FLOAT_EQ(p.player.life[8], 0.0f);
        for (uint32_t ch = 0; ch < 8; ++ch) EXPECT_EQ(e.isFlagSet(64 + ch), c.joined.count(ch) != 0) << ch;
        EXPECT_EQ(e.isFlagSet(96), c.storyFlags.count(96) != 0);
        EXPECT_EQ(e.isFlagSet(97), c.storyFlags.count(97) != 0);
        EXPECT_EQ(p.player.character[0], c.episode == 4 && !bossRush ? 2u : 0u);
        EXPECT_EQ(p.player.character[1], kNoCharacter);
        EXPECT_EQ(p.stageMapSeed, expectedDraw.next());
        if (c.episode == 3) {
            EXPECT_EQ(p.stageCharacters.size(), 7u);
        }
    }
}

TEST_F(GameDataFixture, StageCharacterMapDrawsSevenDifferentCharacters) {
    for (uint32_t seed : {0u, 1u, 12345u, 0xffffffffu}) {
        GameData::StageCharacterMap map;
        GameData::buildStageCharacterMap(map, seed);
        // Worked out from the generator: six draws over a shrinking list, the last stage free.
        QorRand random(seed, 0x7c7fcaf3u, 0x6a2dfcfau, 0x28d480fbu);
        std::vector<uint32_t> left = {0, 1, 2, 3, 4, 5, 6};
        std::set<uint32_t> seen;
        for (uint32_t stage = 1; stage <= 6; ++stage) {
            // The list shrinks from seven to two over the six draws, so the divisor changes with
            // each stage. Erasing the pick keeps the order of the rest, and the next index counts
            // on that order.
            const uint32_t index = random.next() % left.size();
            EXPECT_EQ(map.at(stage), left[index]) << seed << " " << stage;
            left.erase(left.begin() + index);
        }
        EXPECT_EQ(map.at(7), left[0]);
        for (auto [stage, character] : map) seen.insert(character);
        EXPECT_EQ(seen.size(), 7u);
    }
    GameData::StageCharacterMap one;
    GameData::buildStageCharacterMap(one, 1);
    // seed 1: x = 1; the first draw t = 1 ^ 2048, w' = w ^ w>>19 ^ t ^ t>>8.
    const uint32_t w = 0x28d480fbu, t = 1u ^ (1u << 11);
    // Traced: t is 0x801, t ^ t>>8 is 0x809 and w>>19 is 0x51a, so the draw is 0x28d48de8. That
    // divides by 7 without remainder, so index 0 of the untouched list puts character 0 on stage
    // 1.
    EXPECT_EQ(one.at(1), (w ^ (w >> 19) ^ t ^ (t >> 8)) % 7);
}

TEST_F(GameDataFixture, VisitsPlaysAndRewinds) {
    cGameData& e = entry();
    e.newGame(0, 0, 1, 0, 0);
    e.params().stage = 10;
    e.setFlag(69);
    e.params().player.lives = 150;
    e.params().score = 400;
    // Cleared here so that the check below can show that resetForVisit, unlike prepareForPlay,
    // does not mark the entry as changed.
    e.params().changed = 0;
    e.resetForVisit();
    EXPECT_EQ(e.params().stage, 1u);
    EXPECT_FALSE(e.isFlagSet(69));
    EXPECT_EQ(e.params().player.lives, 3u);
    EXPECT_EQ(e.params().score, 0u);
    EXPECT_EQ(e.params().changed, 0);

    e.params().player.lives = 1;
    // Flag 84 stands for one collected item worth 5 points, so the maximum rises from 20 to 25
    // when play is prepared.
    setBit(e.params().flags, 84);
    e.prepareForPlay();
    EXPECT_EQ(e.params().player.lives, 3u);
    EXPECT_EQ(e.params().player.maxWeaponPoints, 25u);
    EXPECT_EQ(e.params().changed, 1);

    // With two players, rewinding also gives the second one a character, number 7. Without this
    // count the second place would not be tested.
    manager->localParams->playerCount = 2;
    e.params().player.life[3] = 1;
    e.params().player.maxLife[3] = 8;
    e.params().score = 9;
    // Going back to stage 3 leaves characters 4 and 5 joined but not 6, refills life from 1 to its
    // maximum of 8, and drops the score.
    e.rewindToStage(3);
    EXPECT_EQ(e.params().player.character[1], 7u);
    EXPECT_FLOAT_EQ(e.params().player.life[3], 8.0f);
    EXPECT_TRUE(e.isFlagSet(64 + 4));
    EXPECT_TRUE(e.isFlagSet(64 + 5));
    EXPECT_FALSE(e.isFlagSet(64 + 6));
    EXPECT_EQ(e.params().score, 0u);

    selectSlot(32);
    entry(32).newGame(0, 1, 1, 0, 0);
    entry(32).params().player.level[2] = 4;
    // In the boss rush, preparing for play clears the levels and fills the weapon points to the
    // maximum.
    entry(32).prepareForPlay();
    EXPECT_EQ(entry(32).params().player.level[2], 0u);
    EXPECT_EQ(entry(32).params().player.weaponPoints, entry(32).params().player.maxWeaponPoints);
}

TEST_F(GameDataFixture, FinalEpisodePartyLeavesStageSevenToTheStory) {
    cGameData& e = entry();
    e.newGame(3, 0, 1, 0, 0);
    GameData::StageCharacterMap& map = e.params().stageCharacters;
    // The map is set by hand so that the expected party does not hang on the drawn seed.
    map = {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 0}, {7, 6}};
    // Bit 1 of a stage's status brings in the character mapped to that stage. Stage 2 has it, so
    // character 2 joins; stage 1 does not, so updateParty takes away the flag that character 1 is
    // given below.
    e.params().stageStatus[2] |= 2;
    e.params().stageStatus[7] |= 2;
    e.setFlag(64 + 1);
    e.setFlag(64 + 6);
    e.updateParty();
    EXPECT_FALSE(e.isFlagSet(64 + 1));
    EXPECT_TRUE(e.isFlagSet(64 + 2));
    EXPECT_TRUE(e.isFlagSet(64 + 6));
    // Character 6 belongs to stage 7 and keeps its flag with the status bit set or clear, because
    // updateParty leaves that stage alone.
    e.params().stageStatus[7] = 0;
    e.updateParty();
    EXPECT_TRUE(e.isFlagSet(64 + 6));
    // Leaving the route is what removes character 6. Character 2 stays, since stage 2 still has
    // its bit, and the stage goes back to 12.
    e.leaveFinalRoute();
    EXPECT_EQ(e.params().stage, 12u);
    EXPECT_FALSE(e.isFlagSet(64 + 6));
    EXPECT_TRUE(e.isFlagSet(64 + 2));
    EXPECT_TRUE(e.isFlagSet(64 + 0));
}

TEST_F(GameDataFixture, CopyScoreAndLives) {
    cGameData& from = entry(3);
    fillEntry(from);
    // Source and target differ in these two fields, so the checks show that copyFrom keeps the
    // target's own values.
    from.params().bossDifficulty = 0;
    from.params().bossRushCounter = 4;
    entry().params().bossDifficulty = 1;
    entry().params().bossRushCounter = 9;
    entry().copyFrom(from);
    EXPECT_EQ(entry().params().bossDifficulty, 1u);
    EXPECT_EQ(entry().params().bossRushCounter, 9);
    EXPECT_EQ(entry().params().stageStart[4].player.lives, 5u);
    EXPECT_EQ(entry().params().stageCharacters.size(), 7u);

    cGameData& e = entry();
    e.params().difficulty = 0;
    e.params().player.lives = 3;  // factor 2
    e.params().score = 0;
    e.addScore(100);
    EXPECT_EQ(e.params().score, 200u);
    // Difficulty 2 does not use the life factor: with three lives still set, 100 points add just
    // 100, from 200 to 300.
    e.params().difficulty = 2;
    e.addScore(100);
    EXPECT_EQ(e.params().score, 300u);
    // The sum would be 10000090, and the score stops at 9999999. Once it is there, a further award
    // must not mark the entry as changed.
    e.params().score = 9999990;
    e.addScore(100);
    EXPECT_EQ(e.params().score, 9999999u);
    e.params().changed = 0;
    e.addScore(100);
    EXPECT_EQ(e.params().changed, 0);

    e.params().player.lives = 4;
    // On difficulty 2 an ordinary slot reports 100 lives whatever the stored 4 says, while the
    // boss rush reports the stored number.
    EXPECT_EQ(e.getLives(), 100u);
    selectSlot(32);
    entry(32).params().difficulty = 2;
    entry(32).params().player.lives = 4;
    EXPECT_EQ(entry(32).getLives(), 4u);
}

TEST_F(GameDataFixture, ADefeatedWorkScoresInTheCurrentSlot) {
    selectSlot(3);
    // Difficulty 2 keeps the life factor out, so the 250 of the record arrive unscaled.
    entry(3).params().difficulty = 2;
    entry(3).params().score = 0;
    cHitWork::SPtr work(new cHitWork(0, 0, 0, 0));
    const HitParam::LifeRecord record{10.0f, 250};
    // The work is given a pointer, so the record has to live until the last addDefeatScore call.
    work->getHitParams()->lifeRecord = &record;
    work->addDefeatScore();
    EXPECT_EQ(entry(3).params().score, 250u);
    selectSlot(32);
    work->addDefeatScore();
    EXPECT_EQ(entry(32).params().score, 0u) << "the boss rush keeps no score";
}

TEST_F(GameDataFixture, NextCharacterWalksTheSwitchOrder) {
    cGameData& e = entry();
    e.newGame(0, 1, 1, 0, 0);
    // A character can be switched to only if its flag is set and it has life left, so the helper
    // sets both. Character 1 is joined with life 0 to show that it is passed over.
    auto join = [&](uint32_t c, float life) {
        e.setFlag(64 + c);
        e.params().player.life[c] = life;
    };
    // Order 0, 7, 4, 1, 5, 2, 3, 6.
    join(7, 5);
    join(6, 5);
    join(1, 0);
    e.params().player.character[0] = 0;
    EXPECT_EQ(e.getNextCharacter(0, 1), 7u);
    // Going backwards from the first place wraps round to the end of the order, which is 6.
    EXPECT_EQ(e.getNextCharacter(0, -1), 6u);
    e.params().player.character[1] = 7;
    // Character 7 is now in the other place and is skipped. The walk goes on past 4, which has not
    // joined, and 1, which has no life, and reaches 6.
    EXPECT_EQ(e.getNextCharacter(0, 1), 6u);
    e.params().player.character[1] = kNoCharacter;
    e.clearFlag(64 + 6);
    e.clearFlag(64 + 7);
    // Character 0 still qualifies but is the current one, so the answer is kNoCharacter and not a
    // switch to itself.
    EXPECT_EQ(e.getNextCharacter(0, 1), kNoCharacter);
    // A current character outside the order with nobody to switch to ends after one round.
    e.params().player.character[0] = 0x40;
    e.clearFlag(64 + 0);
    EXPECT_EQ(e.getNextCharacter(0, 1), kNoCharacter);
}
