/*
 * Sets up and takes down the game data a player test runs with, always in slot 0. The constructor
 * creates the system data before it writes through its instance, resets the whole table, then
 * selects slot 0. The setters return the fixture, so calls chain and later ones overwrite earlier
 * ones. The table is global, so the destructor resets it again for the next test.
 */
#include "tests/support/game/cGameSlotFixture.h"

#include "game/app/SystemData.h"

cGameSlotFixture::cGameSlotFixture() {
    SystemData::cSystemData::create();
    for (GameData::cGameData& entry : GameData::gameDataTable().entries) entry.reset(0);
    SystemData::cSystemData::instance()->params().currentSlot = 0;
    slot().params().episode = 0;
    slot().params().difficulty = 1;
    slot().params().optionWord = 0;
}

cGameSlotFixture::~cGameSlotFixture() {
    for (GameData::cGameData& entry : GameData::gameDataTable().entries) entry.reset(0);
    SystemData::cSystemData::destroy();
}

// Gives entry 0 whatever the current slot is, so the setters still write there after deselect.
GameData::cGameData& cGameSlotFixture::slot() { return GameData::gameDataTable().entries[0]; }

// Character 3, for example, sets flag 67 and gets both life values. An empty list leaves player
// 0's character as it was.
cGameSlotFixture& cGameSlotFixture::join(std::initializer_list<uint32_t> characters, float life) {
    GameData::PlayerState& p = slot().params().player;
    bool first = true;
    for (uint32_t c : characters) {
        slot().setFlag(64 + c);
        p.maxLife[c] = life;
        p.life[c] = life;
        if (first) p.character[0] = c;
        first = false;
    }
    // Player 1 is cleared on each join, so setPlayer(1, ...) has to come after it.
    p.character[1] = GameData::kNoCharacter;
    return *this;
}

cGameSlotFixture& cGameSlotFixture::setPlayer(uint32_t player, uint32_t character) {
    slot().params().player.character[player] = character;
    return *this;
}

cGameSlotFixture& cGameSlotFixture::setLife(uint32_t character, float life) {
    slot().params().player.life[character] = life;
    return *this;
}

cGameSlotFixture& cGameSlotFixture::setWeaponPoints(uint32_t points, uint32_t maximum) {
    slot().params().player.weaponPoints = points;
    slot().params().player.maxWeaponPoints = maximum;
    return *this;
}

cGameSlotFixture& cGameSlotFixture::setLives(uint32_t lives) {
    slot().params().player.lives = lives;
    return *this;
}

cGameSlotFixture& cGameSlotFixture::setDifficulty(uint32_t difficulty) {
    slot().params().difficulty = difficulty;
    return *this;
}

cGameSlotFixture& cGameSlotFixture::setPlayMode(uint32_t word) {
    slot().params().optionWord = word;
    return *this;
}

cGameSlotFixture& cGameSlotFixture::setSubWeapon(uint32_t character, uint32_t weapon) {
    slot().params().player.level[character] = weapon;
    return *this;
}

void cGameSlotFixture::deselect() { SystemData::cSystemData::instance()->params().currentSlot = 33; }
