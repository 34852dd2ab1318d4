/*
 * Answers questions about the current play by reading the current slot, the system data, the game
 * manager, the players and the shooting manager through cWorkLinks. Nothing is cached here, so
 * each call fetches its link again and sees the state of that moment. The flag functions share
 * flagPosition, which must succeed before a flag word is read or written. The story state is built
 * from the slot's episode and, for two episodes, from its flags.
 */
#include "game/framework/helpers/SlotQueries.h"

#include "game/framework/links/cGameDataLinks.h"
#include "game/framework/links/cGameManagerLinks.h"
#include "game/framework/links/cPlayerLinks.h"
#include "game/framework/links/cShootingLinks.h"
#include "game/framework/links/cSystemDataLinks.h"
#include "game/framework/links/cWorkLinks.h"

namespace {

constexpr uint32_t kDifficultyRows = 3;

cGameSlotLink* currentSlot() { return cWorkLinks::gameData().currentSlot(); }

// The word and bit of flag n; false when the slot has no such word.
bool flagPosition(const cGameSlotLink& slot, uint32_t flag, uint32_t& word, uint32_t& bit) {
    // Flag 97 gives word 3 and bit 1 (97 = 3 * 32 + 1), so the slot needs at least four flag words
    // to hold it.
    word = flag / 32;
    bit = 1u << (flag % 32);
    return word < slot.getFlagWordCount();
}

bool isBossRush() {
    const cGameSlotLink* slot = currentSlot();
    return slot != nullptr && slot->getSlotIndex() == kBossRushSlot;
}

// Clamps the row so that the start-value tables are never read past their end: an unset difficulty
// of 3 reads row 2.
uint32_t difficultyRow(uint32_t difficulty) { return difficulty < kDifficultyRows ? difficulty : kDifficultyRows - 1; }

// Null too for an index past the boss-rush slot.
const cGameSlotLink* currentValidSlot() {
    // The episode, difficulty and stage getters go through this check; the flag functions and
    // getStoryState take currentSlot directly.
    const cGameSlotLink* slot = currentSlot();
    return slot != nullptr && slot->getSlotIndex() <= kBossRushSlot ? slot : nullptr;
}

} // namespace

uint32_t getCurrentEpisode() {
    const cGameSlotLink* slot = currentValidSlot();
    return slot != nullptr ? slot->getEpisode() : 5;
}

uint32_t getCurrentDifficulty() {
    const cGameSlotLink* slot = currentValidSlot();
    return slot != nullptr ? slot->getDifficulty() : 3;
}

uint32_t getCurrentStageNo() {
    const cGameSlotLink* slot = currentValidSlot();
    return slot != nullptr ? slot->getStage() : 15;
}

uint32_t getStoryState() {
    const cGameSlotLink* slot = currentSlot();
    if (slot == nullptr) return 7;
    switch (slot->getEpisode()) {
    case 0:
        return 0;
    case 1:
        return isGameDataFlagSet(97) ? 2 : 1;
    case 2:
        return 3;
    case 3:
        // One set flag of 65 to 70 is enough for state 4; state 5 needs all six clear.
        for (uint32_t flag = 65; flag <= 70; ++flag) {
            if (isGameDataFlagSet(flag)) return 4;
        }
        return 5;
    case 4:
        return 6;
    default:
        return 7;
    }
}

bool isGameDataFlagSet(uint32_t flag) {
    const cGameSlotLink* slot = currentSlot();
    uint32_t word = 0, bit = 0;
    if (slot == nullptr || !flagPosition(*slot, flag, word, bit)) return false;
    return (slot->getFlagWord(word) & bit) != 0;
}

void setGameDataFlag(uint32_t flag) {
    cGameSlotLink* slot = currentSlot();
    uint32_t word = 0, bit = 0;
    if (slot == nullptr || !flagPosition(*slot, flag, word, bit)) return;
    slot->setFlagWord(word, slot->getFlagWord(word) | bit);
    slot->markChanged();
}

void clearGameDataFlag(uint32_t flag) {
    cGameSlotLink* slot = currentSlot();
    uint32_t word = 0, bit = 0;
    if (slot == nullptr || !flagPosition(*slot, flag, word, bit)) return;
    slot->setFlagWord(word, slot->getFlagWord(word) & ~bit);
    slot->markChanged();
}

void setSystemDataFlag(uint32_t bit) {
    cSystemDataLink* system = cWorkLinks::systemData().current();
    if (system == nullptr || bit >= 32) return;
    const uint32_t word = system->getFlagWord();
    const uint32_t mask = 1u << bit;
    // Leaves before markChanged when the bit is already set, unlike the slot flag setters, which
    // mark on each successful call.
    if ((word & mask) != 0) return;
    system->setFlagWord(word | mask);
    system->markChanged();
}

uint32_t getStartLives(uint32_t difficulty) {
    static const uint32_t lives[kDifficultyRows] = {3, 3, 3};
    return isBossRush() ? 0 : lives[difficultyRow(difficulty)];
}

uint32_t getStartWeaponPoints(uint32_t difficulty) {
    static const uint32_t points[kDifficultyRows] = {5, 5, 10};
    return isBossRush() ? 30 : points[difficultyRow(difficulty)];
}

uint32_t getGameSaveBlockSize(uint32_t version) {
    switch (version) {
    case 0:
    case 1:
        return 1480;
    case 2:
        return 1484;
    default:
        return 0;
    }
}

uint32_t getGameSaveChecksumLength(uint32_t version) {
    // Each accepted length is 16 less than the block size of the same version. Version 0 has a
    // block size but gets length 0 here.
    switch (version) {
    case 1:
        return 1464;
    case 2:
        return 1468;
    default:
        return 0;
    }
}

uint32_t getPlayerCountMask() {
    const uint32_t count = cWorkLinks::gameManager().playerCount();
    // Shifting a 32-bit value by 32 is undefined, so large counts take the full mask directly. Two
    // players give (1 << 2) - 1 = 3.
    return count >= 32 ? 0xffffffffu : (1u << count) - 1;
}

uint32_t getAlivePlayerMask() {
    // Bit 0 starts set when player 0 is absent, and the loop skips absent players, so it stays
    // set. With player 0 absent and player 1 alive the mask is 3; with both absent it is 1.
    uint32_t mask = cWorkLinks::players().isPlayerAbsent(0) ? 1u : 0u;
    for (uint32_t player = 0; player < 2; ++player) {
        if (cWorkLinks::players().isPlayerAbsent(player)) continue;
        if (cWorkLinks::players().isPlayerAlive(player)) {
            mask |= 1u << player;
        } else {
            mask &= ~(1u << player);
        }
    }
    return mask;
}

uint32_t getShootingPlayerMask() {
    cShootingPlayerLink records[2];
    if (!cWorkLinks::shooting().shootingPlayers(records)) return 0;
    uint32_t mask = 0;
    for (uint32_t k = 0; k < 2; ++k) {
        if (records[k].playerAlive && records[k].flag != 0) mask |= 1u << k;
    }
    return mask;
}
