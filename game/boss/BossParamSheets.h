#pragma once
// The tuning sheets of every boss, registered once by the game's start-up.
#include <cstdint>

#include "engine/core/QorVec3.h"

// The sheets of bosses 01 to 06 (none for boss 05), then those of bosses 07 to 12, each boss's
// sheets in their own order. The only place where boss sheets come into being.
void registerBossParamSheets();

// World position of a stage-map cell: pages of 27 cells of 16 pixels, rows counted down from
// row 165 at y = 0.
QorVec3 mapCellToPos(int32_t page, int32_t column, int32_t row);
