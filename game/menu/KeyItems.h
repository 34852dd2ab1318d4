#pragma once
// The two icon rows that the pause menu and the save preview draw from a slot's game data:
// fourteen power-up items and fourteen key-item marks, and the labels of the key-item icons.
// They only read the data.
#include <cstdint>

namespace GameData { class cGameData; }

namespace KeyItems {

constexpr uint32_t kRowLength = 14;

// "KeyItem%02d", "KeyItem%02d_In" and "KeyItem%02d_Out" of index + 1, hashed.
uint32_t getKeyItemLabel(int32_t index);
uint32_t getKeyItemInLabel(int32_t index);
uint32_t getKeyItemOutLabel(int32_t index);

// Null reads the current slot, which the caller must make sure exists.
void getPowerUpItemStates(uint8_t (&out)[kRowLength], const GameData::cGameData* data);
void getProgressMarks(uint8_t (&out)[kRowLength], const GameData::cGameData* data);

} // namespace KeyItems
