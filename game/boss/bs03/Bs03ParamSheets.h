#pragma once
// Boss 03's tuning: one complete sheet for the normal difficulty and one for the hard.
#include <span>

#include "game/boss/cBossParamRow.h"

// The two sheets, normal first.
std::span<const cBossSheet> bs03ParamSheets();
