#pragma once
// Questions about the play in progress that any part of the game may ask without holding the
// game data: the current slot's story state and flags, the system data's flag word, the start
// values of a difficulty, the save-block sizes by version and the player masks.
#include <cstdint>

// Story state of the current slot: 0 first episode, 1 and 2 the second episode's two endings,
// 3 episode EX, 4 final episode with companions, 5 final episode alone, 6 the single-character
// episode, 7 none.
uint32_t getStoryState();

// The current slot's episode, difficulty word and stage (the map number of the map sheets); 5, 3
// and 15, the values of an empty slot, while no slot is current.
uint32_t getCurrentEpisode();
uint32_t getCurrentDifficulty();
uint32_t getCurrentStageNo();

// Flag n of the current slot. False without a slot or for a flag beyond its flag words.
bool isGameDataFlagSet(uint32_t flag);
// Set or clear flag n and mark the slot changed, even when the bit already had that value.
// Nothing without a slot or for a flag beyond its flag words.
void setGameDataFlag(uint32_t flag);
void clearGameDataFlag(uint32_t flag);

// Sets bit 0-31 of the system data's flag word; marks the system data changed only when the
// word changes.
void setSystemDataFlag(uint32_t bit);

// Start values by difficulty word; a word above 2 (an unset difficulty reads 3) takes the values
// of 2. The boss-rush slot has its own.
uint32_t getStartLives(uint32_t difficulty);
uint32_t getStartWeaponPoints(uint32_t difficulty);

// Game-slot save block by format version; 0 for a version the loader does not accept.
uint32_t getGameSaveBlockSize(uint32_t version);
uint32_t getGameSaveChecksumLength(uint32_t version);

// Bits 0 to n-1, n the players of the current play.
uint32_t getPlayerCountMask();
// Bit 0: player 0 alive, or no player 0 at all; bit 1: player 1 present and alive.
uint32_t getAlivePlayerMask();
// Bit i: the shooting manager's record i holds a living player and its flag is set; 0 without a
// shooting manager.
uint32_t getShootingPlayerMask();

// The boss-rush slot's index.
constexpr uint32_t kBossRushSlot = 32;
