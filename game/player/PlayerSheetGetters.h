#pragma once
// The players' tuning values as the rest of the game asks for them, read from the player sheets
// on every call (the sheet editors may change them while the game runs); only the name hashes
// are kept. Character 7 plays with every item of character 0.
#include <cstdint>
#include <vector>

#include "engine/core/QorKEMString.h"

// The hash of character 0-7's sheet title; 0 for another id.
uint32_t getPlayerSheetHash(uint32_t character);

// Each getter gives 0.0 for a character of 8 or more.
float getCharacterInitialMaxLife(uint32_t character);
float getCharacterWalkAccel(uint32_t character);
float getCharacterWalkSpeed(uint32_t character);
float getCharacterStairsWalkAccel(uint32_t character);
float getCharacterStairsWalkSpeed(uint32_t character);
// Only the sword user runs and double-jumps: 0.0 for every other character.
float getCharacterRunAccel(uint32_t character);
float getCharacterRunSpeed(uint32_t character);
float getCharacterJumpSpeed(uint32_t character);
float getCharacterDoubleJumpSpeed(uint32_t character);
// An item of the character's own sheet (0.0 for a character of 8 or more, or a missing item).
float getCharacterSheetValue(uint32_t character, uint32_t itemHash);

// The weapon-point cost of sub-weapon 1-5 of the character; 100 for weapon 0 (none) and for an
// unknown character. Drevan's cost is chosen by part (0 bat form, 1 drain, 2 rising).
uint32_t getSubWeaponCost(uint32_t character, uint32_t weapon, uint32_t part);
// Frames per weapon point of a sustained mode; 1.0 for characters without one.
float getWpConsumeInterval(uint32_t character);

// The body's sprite file for the character's costume; null for a character or a costume that
// has none.
const char* getCharacterOsbName(uint32_t character);
// Every player sprite file, in loading order.
void addPlayerOsbNames(std::vector<QorKEMString>& list);

