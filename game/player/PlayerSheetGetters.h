#pragma once
// The players' tuning values as the rest of the game asks for them, read from the player sheets
// on every call.
#include <cstdint>

// The item of "PL:HP初期最大値" named by the character's sheet title; character 7 plays with the
// first character's sheet. 0.0 for a character of 8 or more.
float getCharacterInitialMaxLife(uint32_t character);

// Makes these the framework links' player look-ups.
void installPlayerLinks();
