/*
 * Drives the query functions for the save slot, the system data and the players by installing a
 * fake set of links, changing its fields and reading the answers back. The functions take no links
 * argument, so what they see depends on which cFakeWorkLinks is alive at the time of the call.
 * Within a test the same fake is reused and altered step by step, so later expectations rest on
 * what earlier lines left in it.
 */
#include "game/framework/helpers/SlotQueries.h"

#include "tests/support/game/cFakeWorkLinks.h"

#include <gtest/gtest.h>

// Nothing installed: no slot, no system data, one player, nobody registered. A fake that has
// gone leaves nothing behind.
TEST(SlotQueries, NothingThere) {
    {
        // These values differ from the answers given with nothing installed (state 0 against 7,
        // alive mask 0 against 1), so anything the fake left behind would show after the closing
        // brace.
        cFakeWorkLinks links;
        links.slot.episode = 0;
        links.player[0].registered = true;
        links.player[0].alive = false;
        EXPECT_EQ(getStoryState(), 0u);
        EXPECT_EQ(getAlivePlayerMask(), 0u);
    }
    EXPECT_EQ(getStoryState(), 7u);
    EXPECT_FALSE(isGameDataFlagSet(0));
    // With no owner to write to, both setters must simply return; the test asks no more than that
    // they get through.
    setGameDataFlag(3);
    setSystemDataFlag(3);
    EXPECT_EQ(getPlayerCountMask(), 1u);
    EXPECT_EQ(getAlivePlayerMask(), 1u);
    EXPECT_EQ(getShootingPlayerMask(), 0u);
    EXPECT_EQ(getStartLives(0), 3u);
}

// Flag 97 moves episode 1 from state 1 to 2. In episode 3, flag 65 or 70 gives 4 while the
// neighbours 64 and 71 leave 5, which pins both ends of the flag range. Episodes from 5 up give 7,
// the same answer as no slot.
TEST(SlotQueries, StoryStateByEpisodeAndFlags) {
    const struct {
        uint32_t episode;
        std::vector<uint32_t> flags;
        uint32_t state;
    } cases[] = {
        {0, {}, 0}, {1, {}, 1}, {1, {97}, 2}, {2, {}, 3}, {3, {}, 5}, {3, {64, 71}, 5},
        {3, {65}, 4}, {3, {70}, 4}, {4, {}, 6}, {5, {}, 7}, {0xffffffffu, {}, 7},
    };
    for (const auto& c : cases) {
        // A new fake for each row keeps the flags of one row out of the next.
        cFakeWorkLinks links;
        links.slot.episode = c.episode;
        for (uint32_t flag : c.flags) links.slot.setFlag(flag);
        EXPECT_EQ(getStoryState(), c.state) << c.episode;
    }
}

TEST(SlotQueries, FlagsOfTheSlotAndTheSystemData) {
    cFakeWorkLinks links;
    setGameDataFlag(97);
    EXPECT_TRUE(isGameDataFlagSet(97));
    // 97 is 3 * 32 + 1, so the flag is bit 1 of word 3, value 2.
    EXPECT_EQ(links.slot.flags[3], 2u);
    links.slot.changed = false;
    setGameDataFlag(97);  // already set: still marks the slot changed
    EXPECT_TRUE(links.slot.changed);
    links.slot.changed = false;
    clearGameDataFlag(97);
    EXPECT_FALSE(isGameDataFlagSet(97));
    EXPECT_TRUE(links.slot.changed);

    // Flag numbers beyond the four flag words read false and write nothing.
    links.slot.changed = false;
    setGameDataFlag(128);
    // Divided by 32 this number gives word 0x07ffffff, so the range has to be checked before the
    // array is indexed.
    clearGameDataFlag(0xffffffffu);
    EXPECT_FALSE(isGameDataFlagSet(128));
    EXPECT_FALSE(links.slot.changed);

    // The system data has a single word, so flag 5 is 1 << 5 = 32. Unlike the slot's setter, this
    // one raises the changed mark only when a bit really turns on.
    setSystemDataFlag(5);
    EXPECT_EQ(links.systemData.flagWord, 32u);
    EXPECT_TRUE(links.systemData.changed);
    links.systemData.changed = false;
    setSystemDataFlag(5);  // already set: the system data is unchanged
    EXPECT_FALSE(links.systemData.changed);
    setSystemDataFlag(32);  // no such bit
    EXPECT_EQ(links.systemData.flagWord, 32u);
    EXPECT_FALSE(links.systemData.changed);

    // No slot selected: flags read false and setters touch nothing.
    links.hasSlot = false;
    links.slot.changed = false;
    setGameDataFlag(1);
    clearGameDataFlag(97);
    EXPECT_FALSE(isGameDataFlagSet(1));
    EXPECT_EQ(links.slot.flags[0], 0u);
    EXPECT_FALSE(links.slot.changed);
    EXPECT_EQ(getStoryState(), 7u);
}

// The slot index is looked at before the difficulty: index 32 gives 0 lives and 30 points whatever
// the difficulty, while 0 and 31 use the row of the difficulty.
TEST(SlotQueries, StartValuesAndSaveBlockSizes) {
    cFakeWorkLinks links;
    const struct {
        uint32_t slot, difficulty, lives, points;
    } cases[] = {
        {0, 0, 3, 5}, {0, 1, 3, 5}, {0, 2, 3, 10},
        {0, 3, 3, 10},  // unset difficulty: the row of 2
        {0, 0xffffffffu, 3, 10}, {31, 2, 3, 10}, {32, 0, 0, 30}, {32, 2, 0, 30}, {32, 9, 0, 30},
    };
    for (const auto& c : cases) {
        links.slot.index = c.slot;
        EXPECT_EQ(getStartLives(c.difficulty), c.lives) << c.slot << " " << c.difficulty;
        EXPECT_EQ(getStartWeaponPoints(c.difficulty), c.points) << c.slot << " " << c.difficulty;
    }

    // Each row holds the argument, the block size and the checksum length. For 1 and 2 the length
    // is the size less 16 (1480 - 16 = 1464); 0 has a size but no checksum, and unknown arguments
    // give 0 for both.
    const uint32_t sizes[][3] = {{0, 1480, 0}, {1, 1480, 1464}, {2, 1484, 1468}, {3, 0, 0}, {0xffffffffu, 0, 0}};
    for (const auto& s : sizes) {
        EXPECT_EQ(getGameSaveBlockSize(s[0]), s[1]) << s[0];
        EXPECT_EQ(getGameSaveChecksumLength(s[0]), s[2]) << s[0];
    }
}

TEST(SlotQueries, PlayerMasks) {
    cFakeWorkLinks links;
    links.hasGameManager = true;
    links.players = 2;
    // One low bit per player: two players give binary 11, which is 3.
    EXPECT_EQ(getPlayerCountMask(), 3u);
    links.players = 0;
    EXPECT_EQ(getPlayerCountMask(), 0u);

    // Player 1 counts only when registered: in the first row it is alive but unregistered, and the
    // mask stays 0.
    const struct {
        bool registered0, alive0, registered1, alive1;
        uint32_t mask;
    } alive[] = {
        {true, false, false, true, 0},  // the only player, dead
        {true, true, false, true, 1},   // the only player, alive
        {false, true, false, true, 1},  // no player 0 at all
        {false, true, true, true, 3},
        {true, false, true, true, 2},
        {true, true, true, false, 1},
    };
    for (const auto& c : alive) {
        links.player[0].registered = c.registered0;
        links.player[0].alive = c.alive0;
        links.player[1].registered = c.registered1;
        links.player[1].alive = c.alive1;
        EXPECT_EQ(getAlivePlayerMask(), c.mask);
    }

    links.hasShootingManager = true;
    // A bit needs both fields, a true first and a non-zero second. Here player 1 fails by its 0;
    // in the next pair player 0 fails by its false.
    links.shooting[0] = {true, 1};
    links.shooting[1] = {true, 0};
    EXPECT_EQ(getShootingPlayerMask(), 1u);
    links.shooting[0] = {false, 1};
    links.shooting[1] = {true, 2};
    EXPECT_EQ(getShootingPlayerMask(), 2u);
    links.hasShootingManager = false;
    EXPECT_EQ(getShootingPlayerMask(), 0u);
}

// Episode, difficulty and stage of the current slot; an empty slot's values without one or for
// an index past the boss-rush slot.
TEST(SlotQueries, CurrentEpisodeDifficultyAndStage) {
    // These reads must come before the fake is built, since they ask for the answers without a
    // slot.
    EXPECT_EQ(getCurrentEpisode(), 5u);
    EXPECT_EQ(getCurrentDifficulty(), 3u);
    EXPECT_EQ(getCurrentStageNo(), 15u);
    cFakeWorkLinks links;
    links.slot.episode = 2;
    links.slot.difficulty = 1;
    links.slot.stage = 9;
    for (uint32_t index : {0u, 32u}) {
        links.slot.index = index;
        EXPECT_EQ(getCurrentEpisode(), 2u);
        EXPECT_EQ(getCurrentDifficulty(), 1u);
        EXPECT_EQ(getCurrentStageNo(), 9u);
    }
    // The fake still holds 2, 1 and 9, so the empty-slot answers come from the index alone.
    links.slot.index = 33;
    EXPECT_EQ(getCurrentEpisode(), 5u);
    EXPECT_EQ(getCurrentDifficulty(), 3u);
    EXPECT_EQ(getCurrentStageNo(), 15u);
}
