#pragma once
// The player side's reads and writes of the current game-data slot. Without a current slot the
// getters give their neutral value (0xff, 0, 0.0) and the setters do nothing.
#include <cstdint>

// No range test of player: callers pass 0 or 1.
uint32_t getPlayerCharacter(int player);
// Also recomputes the character's maximum life and the maximum weapon points.
void setPlayerCharacter(int player, uint32_t character);
// 100 on the unlimited-lives difficulty (outside the boss rush).
uint32_t getCurrentLives();
// At most 100; nothing on the unlimited-lives difficulty.
void setCurrentLives(uint32_t lives);
uint32_t getCurrentWeaponPoints();
// At most the slot's maximum.
void setCurrentWeaponPoints(uint32_t points);
float getCurrentCharacterLife(uint32_t character);
float getCurrentCharacterMaxLife(uint32_t character);
// At most the character's maximum; no lower bound, so damage can take it below zero.
void setCurrentCharacterLife(uint32_t character, float life);
uint32_t getCharacterSubWeapon(uint32_t character);
void clearCharacterSubWeapon(uint32_t character);
// The item sheet's defence increase while the defence-up flag is set, else 0.0.
float getDefenceBonus();
uint32_t getNextCharacterForward(int player);
uint32_t getNextCharacterBackward(int player);
// The character has joined the party (flag 64 + id).
bool hasCharacterJoined(uint32_t character);
