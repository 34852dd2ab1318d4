/*
 * Gives the rest of the game plain functions over the current save slot, so that callers need not
 * handle a missing one. Each call fetches the slot anew and keeps no pointer to it; without a
 * slot, reads return a neutral value (0, false or kNone) and writes do nothing.
 */
#include "game/player/registry/PlayerGameData.h"

#include "engine/core/QorHashName.h"
#include "game/app/GameData.h"
#include "game/framework/sheets/cParamSheet.h"

using GameData::getCurrentGameData;

namespace {

constexpr uint32_t kNone = GameData::kNoCharacter;
// The joined flags are consecutive, one per character, starting at this bit.
constexpr uint32_t kJoinedFlag = 64;
// Equals 95, the bit getItemFlagBit gives for item kind 7 with flag index 0.
constexpr uint32_t kDefenceUpFlag = 2 * 32 + 31;

} // namespace

uint32_t getPlayerCharacter(int player) {
    const GameData::cGameData* slot = getCurrentGameData();
    return slot != nullptr ? slot->getPlayerCharacter(static_cast<uint32_t>(player)) : kNone;
}

void setPlayerCharacter(int player, uint32_t character) {
    if (GameData::cGameData* slot = getCurrentGameData()) slot->setPlayerCharacter(static_cast<uint32_t>(player), character);
}

uint32_t getCurrentLives() {
    const GameData::cGameData* slot = getCurrentGameData();
    return slot != nullptr ? slot->getLives() : 0;
}

void setCurrentLives(uint32_t lives) {
    if (GameData::cGameData* slot = getCurrentGameData()) slot->setLives(lives);
}

uint32_t getCurrentWeaponPoints() {
    const GameData::cGameData* slot = getCurrentGameData();
    return slot != nullptr ? slot->params().player.weaponPoints : 0;
}

void setCurrentWeaponPoints(uint32_t points) {
    if (GameData::cGameData* slot = getCurrentGameData()) slot->setWeaponPoints(points);
}

float getCurrentCharacterLife(uint32_t character) {
    const GameData::cGameData* slot = getCurrentGameData();
    return slot != nullptr ? slot->getCharacterLife(character) : 0.0f;
}

float getCurrentCharacterMaxLife(uint32_t character) {
    const GameData::cGameData* slot = getCurrentGameData();
    return slot != nullptr ? slot->getCharacterMaxLife(character) : 0.0f;
}

void setCurrentCharacterLife(uint32_t character, float life) {
    // The slot's method takes the life first and the character second, the reverse of this
    // function.
    if (GameData::cGameData* slot = getCurrentGameData()) slot->setCharacterLife(life, character);
}

uint32_t getCharacterSubWeapon(uint32_t character) {
    const GameData::cGameData* slot = getCurrentGameData();
    return slot != nullptr ? slot->getSubWeapon(character) : 0;
}

void clearCharacterSubWeapon(uint32_t character) {
    GameData::cGameData* slot = getCurrentGameData();
    // The range check is needed here because the array is indexed directly, and markChanged must
    // follow for the same reason: no setter of the slot is involved.
    if (slot == nullptr || character >= GameData::kCharacterCount) return;
    slot->params().player.level[character] = 0;
    slot->markChanged();
}

// The bonus is all or nothing: the sheet's amount once the flag is set, otherwise 0. Only the
// hashes are cached; the value is read on each call.
float getDefenceBonus() {
    static const uint32_t sheet = hashName("ITM:汎用アイテム");
    static const uint32_t item = hashName("防御力増加 増加量");
    const GameData::cGameData* slot = getCurrentGameData();
    if (slot == nullptr || !slot->isFlagSet(kDefenceUpFlag)) return 0.0f;
    return static_cast<float>(getParamValueInt(sheet, item));
}

uint32_t getNextCharacterForward(int player) {
    const GameData::cGameData* slot = getCurrentGameData();
    // The last argument is the direction of the step, 1 here and -1 in getNextCharacterBackward.
    return slot != nullptr ? slot->getNextCharacter(static_cast<uint32_t>(player), 1) : kNone;
}

uint32_t getNextCharacterBackward(int player) {
    const GameData::cGameData* slot = getCurrentGameData();
    return slot != nullptr ? slot->getNextCharacter(static_cast<uint32_t>(player), -1) : kNone;
}

bool hasCharacterJoined(uint32_t character) {
    const GameData::cGameData* slot = getCurrentGameData();
    // The range check comes before the flag test so that a number such as kNone cannot read an
    // unrelated flag. Character 3 reads bit 67.
    return slot != nullptr && character < GameData::kCharacterCount && slot->isFlagSet(kJoinedFlag + character);
}
