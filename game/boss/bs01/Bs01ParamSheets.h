#pragma once
// Boss 01's tuning: the main sheet and the death-throes sheet.
#include <array>
#include <cstdint>
#include <span>

#include "game/boss/cBossParamRow.h"

// The two sheets, in registration order.
std::span<const cBossSheet> bs01ParamSheets();

// Entry-name words of the two sheets, by entry number.
extern const std::array<uint32_t, 21> kBs01MainEntryWords;
extern const std::array<uint32_t, 11> kBs01DeathThroesEntryWords;
