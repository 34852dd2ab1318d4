#pragma once
// The floor chips that crack and break under the mech dog, and the chip numbers of layer 0 of
// the current scroll map that his checks read and write (cells of 16 by 16, row 0 at the
// bottom).
#include <cstdint>

namespace PlBase {

// Two kinds of breakable cell (80, 82) over the cells below them (81, 83); + 4 cracked, + 8
// broken.
constexpr uint16_t kChipBreakableA = 80;
constexpr uint16_t kChipBreakableB = 82;
constexpr uint16_t kChipCrack = 4;
constexpr uint16_t kChipBroken = 8;
constexpr float kCellSize = 16.0f;

constexpr bool isBreakableChip(uint32_t chip) { return chip == kChipBreakableA || chip == kChipBreakableB; }
constexpr bool isBrokenChip(uint32_t chip) {
    return chip == kChipBreakableA + kChipBroken || chip == kChipBreakableB + kChipBroken;
}
// A cracked or broken top cell: the floor the mech dog's "tank" labels stand on.
constexpr bool isDamagedChip(uint32_t chip) {
    return chip == 84 || chip == 86 || isBrokenChip(chip);
}

// The cell of a world coordinate (truncated, as the map stores it).
int32_t cellOf(float coordinate);
// 0 without a scroll or outside the map.
uint16_t getMapChipNumber(int32_t cellX, int32_t cellY);
void setMapChipNumber(int32_t cellX, int32_t cellY, uint16_t chip);

} // namespace PlBase
