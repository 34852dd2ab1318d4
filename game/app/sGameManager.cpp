/*
 * Keeps the state of one play and carries the boss-rush settings into the current game-data entry
 * when play starts. The manager's members work on localParams, while the free functions at the end
 * change or read the current entry and do not touch the manager.
 */
#include "game/app/sGameManager.h"

#include "game/app/GameData.h"
#include "game/app/SystemData.h"
#include "game/framework/SlotQueries.h"

namespace {

// The position in this table is the bit number in collectedItems, so reordering it changes what
// the stored bits mean. Kind 40 stands at position 23 and is read from bit 23.
constexpr uint32_t kItemKinds[26] = {13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 26,
                                     27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 40, 41, 42};
constexpr uint32_t kCharacterItemBit = 26;

} // namespace

sGameManager::sGameManager() : localParams(std::make_unique<cLocalParam>()) {}

sGameManager::~sGameManager() = default;

void sGameManager::resetPlayState() {
    if (!localParams) return;
    // Leaves bit 1 set and bits 0 and 2 clear. The player count and stage timer keep their values.
    localParams->flags = 2;
    localParams->collectedItems = 0;
    localParams->playMap.clear();
    localParams->playSet.clear();
    localParams->bossLives.clear();
}

void sGameManager::clearBossLives() {
    if (localParams) localParams->bossLives.clear();
}

void sGameManager::onPlayStart() {
    // Bit 2 belongs to the play, not to the entry: every start of play clears it.
    localParams->flags &= ~4u;
    GameData::cGameData* entry = GameData::getCurrentGameData();
    if (entry == nullptr) return;
    entry->prepareForPlay();
    if (entry->getSlotIndex() != kBossRushSlot) return;
    const SystemData::cSystemData::LocalParams& system = SystemData::cSystemData::instance()->params();
    GameData::cGameData::LocalParams& p = entry->params();
    // The setting runs opposite to the entry's difficulty: 0 becomes 2, 2 becomes 0, and any other
    // value becomes 1.
    p.difficulty = system.bossRushDifficulty == 0 ? 2 : system.bossRushDifficulty == 2 ? 0 : 1;
    p.optionWord = system.bossRushOption == 1 ? 2 : 1;
    if (system.bossRushOption3 == 1) {
        localParams->flags |= 1;
    } else {
        localParams->flags &= ~1u;
    }
}

// Collected items, flags and boss lives survive even when keep is false; resetPlayState clears
// those.
void sGameManager::onPlayEnd(bool keep) {
    if (keep) return;
    localParams->playSet.clear();
    localParams->playMap.clear();
}

bool sGameManager::hasCollectedItem(uint32_t kind, uint32_t character) const {
    // Characters 6 and 7 lie beyond a 32-bit word, hence the 64-bit bits.
    if (kind == 1) return character < 8 && (localParams->collectedItems >> (kCharacterItemBit + character) & 1) != 0;
    for (uint32_t i = 0; i < 26; ++i) {
        if (kItemKinds[i] == kind) return (localParams->collectedItems >> i & 1) != 0;
    }
    return false;
}

bool sGameManager::isPlacementTaken(uint32_t key) const {
    return localParams && localParams->playSet.count(key) != 0;
}

void createGameManager() {
    if (sGameManager::instance() == nullptr) new sGameManager();
}

void easeCurrentDifficulty() {
    GameData::cGameData* entry = GameData::getCurrentGameData();
    if (entry == nullptr) return;
    entry->markChanged();
    GameData::cGameData::LocalParams& p = entry->params();
    // Steps 0 to 1 and keeps the score; from 1 or 2 it ends at 2 and the score is lost.
    if (p.difficulty == 0) {
        p.difficulty = 1;
    } else {
        p.difficulty = 2;
        p.score = 0;
    }
}

uint32_t getCurrentOptionWord() {
    const GameData::cGameData* entry = GameData::getCurrentGameData();
    return entry == nullptr ? 3 : entry->params().optionWord;
}

void stampSaveTime() {
    if (GameData::cGameData* entry = GameData::getCurrentGameData()) entry->setSaveTime(0);
}
