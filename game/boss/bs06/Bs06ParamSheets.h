#pragma once
// Boss 06's tuning, read by the body and its missiles.
#include <array>
#include <cstdint>
#include <span>

#include "game/boss/cBossParamRow.h"

// The one sheet.
std::span<const cBossSheet> bs06ParamSheets();

// Entry-name words of the sheet, by entry number.
extern const std::array<uint32_t, 36> kBs06EntryWords;
