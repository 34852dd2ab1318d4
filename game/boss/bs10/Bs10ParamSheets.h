#pragma once
// Boss 10's tuning: one sheet of javelin, homing-shell, form-change, laser and pillar timings.
#include <cstdint>

// Registers its sheet; called once, by the registration of every boss sheet.
void registerBs10ParamSheets();

// The value of the sheet entry at a place of the boss's 17-name table, read as a float; a place
// past the table reads 0.
float getBs10Param(uint8_t index);
