#pragma once
// The game data a player test plays with: the system data and the game-data table, slot 0 made
// current and linked, both players' characters, the party, lives, life, weapon points,
// difficulty and the play-mode word set in a line each. Freed (and the links put back) at the
// end of the scope.
#include <cstdint>
#include <initializer_list>

#include "game/app/GameData.h"
#include "game/app/GameDataLinks.h"

class cGameSlotFixture {
public:
    cGameSlotFixture();
    ~cGameSlotFixture();
    cGameSlotFixture(const cGameSlotFixture&) = delete;
    cGameSlotFixture& operator=(const cGameSlotFixture&) = delete;

    GameData::cGameData& slot();
    // Characters join with this life (and maximum); player 0 plays the first.
    cGameSlotFixture& join(std::initializer_list<uint32_t> characters, float life = 10.0f);
    cGameSlotFixture& setPlayer(uint32_t player, uint32_t character);
    cGameSlotFixture& setLife(uint32_t character, float life);
    cGameSlotFixture& setWeaponPoints(uint32_t points, uint32_t maximum);
    cGameSlotFixture& setLives(uint32_t lives);
    cGameSlotFixture& setDifficulty(uint32_t difficulty);
    // 2 gives the sword user his dash, double jump and charge.
    cGameSlotFixture& setPlayMode(uint32_t word);
    cGameSlotFixture& setSubWeapon(uint32_t character, uint32_t weapon);
    // No current slot at all.
    void deselect();

private:
    GameData::cCurrentSlotLinks links_;
};
