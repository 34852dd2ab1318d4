/*
 * Checks what the game manager remembers during a play and how it sets up the current entry when a
 * play starts. The manager's flags, collected items and placements live in localParams, while
 * difficulty, options and score live in the entry of the selected slot. The tests therefore
 * prepare both sides, and run the same calls with a slot that has no entry.
 */
#include "tests/game/app/GameDataFixture.h"

#include <string>

namespace {

constexpr uint32_t kBossRush = 32;
// One past the boss rush slot, an index that has no entry.
constexpr uint32_t kNoSlot = 33;

} // namespace

TEST_F(GameDataFixture, ResetPlayStateAndPlayEndEmptyWhatThePlayRemembers) {
    sGameManager::cLocalParam& play = *manager->localParams;
    EXPECT_EQ(play.flags, 2u) << "bit 1 from the start";
    play.flags = 0xff;
    play.collectedItems = ~0ull;
    play.playMap[1] = 2;
    play.playSet.insert(5);
    manager->resetPlayState();
    EXPECT_EQ(play.flags, 2u);
    EXPECT_EQ(play.collectedItems, 0u);
    EXPECT_TRUE(play.playMap.empty());
    EXPECT_FALSE(manager->isPlacementTaken(5));

    play.playMap[1] = 2;
    play.playSet.insert(5);
    manager->onPlayEnd(true);
    EXPECT_TRUE(manager->isPlacementTaken(5)) << "a play that goes on keeps its placements";
    EXPECT_EQ(play.playMap.size(), 1u);
    manager->onPlayEnd(false);
    EXPECT_FALSE(manager->isPlacementTaken(5));
    EXPECT_TRUE(play.playMap.empty());

    // Without localParams no placement counts as taken, and resetPlayState has to return without
    // touching them.
    manager->localParams.reset();
    EXPECT_FALSE(manager->isPlacementTaken(5));
    manager->resetPlayState();
}

TEST_F(GameDataFixture, PlayStartCopiesTheBossRushOptions) {
    struct OptionCase {
        uint32_t first, second, third;
        uint32_t difficulty, optionWord, flagBit0;
    };
    // The first option runs against the difficulty: 0 gives 2, 1 gives 1, 2 gives 0, and the
    // out-of-range 5 gives 1. The second option 0 becomes word 1 and 1 becomes 2, while 2 is out
    // of range and gives 1.
    const OptionCase cases[] = {
        {0, 1, 1, 2, 2, 1}, {2, 0, 0, 0, 1, 0}, {5, 1, 0, 1, 2, 0}, {1, 2, 1, 1, 1, 1},
    };
    for (const OptionCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.first) + " " + std::to_string(c.second) + " " + std::to_string(c.third));
        SystemData::cSystemData::LocalParams& system = SystemData::cSystemData::instance()->params();
        system.bossRushDifficulty = c.first;
        system.bossRushOption = c.second;
        system.bossRushOption3 = c.third;
        selectSlot(kBossRush);
        // Bit 0 starts as the opposite of what is expected, and bit 2 starts set, so neither check
        // can pass on a value left from before.
        manager->localParams->flags = c.flagBit0 ? 4u : 5u;
        manager->onPlayStart();
        EXPECT_EQ(entry(kBossRush).params().difficulty, c.difficulty);
        EXPECT_EQ(entry(kBossRush).params().optionWord, c.optionWord);
        EXPECT_EQ(manager->localParams->flags, c.flagBit0) << "bit 2 cleared, bit 0 from the third option";
        EXPECT_EQ(entry(kBossRush).params().changed, 1) << "refreshed for play";
    }
}

TEST_F(GameDataFixture, PlayStartOutsideTheBossRushLeavesTheOptionsAndWithoutAnEntryOnlyClearsBitTwo) {
    entry(0).params().difficulty = 1;
    entry(0).params().optionWord = 0;
    manager->localParams->flags = 7;
    manager->onPlayStart();
    EXPECT_EQ(entry(0).params().difficulty, 1u);
    EXPECT_EQ(entry(0).params().optionWord, 0u);
    EXPECT_EQ(manager->localParams->flags, 3u);

    selectSlot(kNoSlot);
    manager->localParams->flags = 7;
    manager->onPlayStart();
    EXPECT_EQ(manager->localParams->flags, 3u) << "bit 2 is the play's, whatever the entry";
}

// Item kind 1 takes a bit per character from bit 26, so characters 6 and 7 lie beyond bit 31
// and must not fold onto the low bits.
TEST_F(GameDataFixture, HasCollectedItemReadsTheBitOfTheKindOrCharacter) {
    struct ItemCase {
        uint64_t bits;
        uint32_t kind, character;
        bool collected;
    };
    // Kind 1 with character 3 reads bit 26 + 3 = 29, and character 7 reads bit 33, which a 32-bit
    // shift could fold onto bit 1. Kinds 0 and 25, and character 8 for kind 1, have no bit, so
    // they read false even with all bits set.
    const ItemCase cases[] = {
        {~0ull, 25, 0, false},       {1ull << 29, 1, 3, true},     {1ull << 28, 1, 3, false},
        {1ull << 32, 1, 6, true},    {1ull << 33, 1, 7, true},     {1ull << 32, 13, 0, false},
        {1ull << 1, 1, 7, false},    {~0ull, 1, 8, false},         {1ull << 0, 13, 5, true},
        {1ull << 12, 26, 0, true},   {1ull << 25, 42, 0, true},    {1ull << 24, 42, 0, false},
        {~0ull, 0, 0, false},
    };
    for (const ItemCase& c : cases) {
        manager->localParams->collectedItems = c.bits;
        EXPECT_EQ(manager->hasCollectedItem(c.kind, c.character), c.collected)
            << "bits " << std::hex << c.bits << std::dec << " kind " << c.kind << " character " << c.character;
    }
}

TEST_F(GameDataFixture, EasingTheDifficultyAndTheOptionWordOfTheCurrentEntry) {
    GameData::cGameData::LocalParams& p = entry(0).params();
    p.difficulty = 0;
    p.score = 500;
    p.optionWord = 1;
    easeCurrentDifficulty();
    EXPECT_EQ(p.difficulty, 1u);
    EXPECT_EQ(p.score, 500u);
    EXPECT_EQ(p.changed, 1);
    // The first step, from 0 to 1, keeps the 500 points. The step from 1 to 2 costs the score.
    easeCurrentDifficulty();
    EXPECT_EQ(p.difficulty, 2u);
    EXPECT_EQ(p.score, 0u);
    EXPECT_EQ(getCurrentOptionWord(), 1u);

    stampSaveTime();
    EXPECT_EQ(p.saveTime.time, kNow);

    // With no entry the option word falls back to 3, and easing or stamping must do nothing. The
    // reference p still points at entry 0, so its changed mark shows whether the calls reached the
    // wrong entry.
    selectSlot(kNoSlot);
    EXPECT_EQ(getCurrentOptionWord(), 3u);
    p.changed = 0;
    easeCurrentDifficulty();
    stampSaveTime();
    EXPECT_EQ(p.changed, 0);
}
